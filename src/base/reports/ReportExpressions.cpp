/*
 * Compiles the bracketed expressions in a report template's texts and evaluates them during a run.
 * The constructor sets up a script engine holding the functions object and its globals, one empty
 * script object per dataset, the template's variables and USER, and then runs the template's own
 * script. Each expression is sorted into the cheapest kind that fits: a system value, a constant,
 * a single aggregate, a plain field, or a compiled script function. Aggregate calls are lifted out
 * into numbered `__aggN` placeholders, and dataset field references are rewritten and recorded as
 * dependencies. At evaluation time, fields are read at the rows set through `setRow`, and a script
 * receives only the field values and aggregate results it names. Every failure goes through
 * `fail`, which throws `MiravaError`.
 */
#include "reports/ReportExpressions.h"

#include "foundation/MiravaError.h"
#include "reports/ReportFunctions.h"
#include "reports/ReportTemplate.h"

#include <QDateTime>
#include <QJSEngine>
#include <QRegularExpression>

namespace mirava {

namespace {

// The name under which the `ReportFunctions` object is exposed in the engine's global object. The
// same name is passed to `globalsScript` so the script it builds can reach that object.
const QLatin1String kFunctionsObject("__mirava");

// Accepts a letter or underscore followed by word characters, with Unicode letters counting as
// letters. For example, "TUTAR" and "_x" match, while "1A" and "frDB.ADI" do not.
bool isIdentifier(const QString& text) {
    static const QRegularExpression identifier(QStringLiteral("^[^\\W\\d]\\w*$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return identifier.match(text).hasMatch();
}

// The position after the bracket or parenthesis that closes the one at `open`, skipping quoted
// text; -1 when it is never closed.
qsizetype closingOf(const QString& text, qsizetype open, QChar opening, QChar closing) {
    // Depth counts only the given bracket pair. Characters inside single or double quotes are
    // skipped until the same quote comes back, with no escapes. Tracing "[a[b]]" from 0: depth
    // becomes 1, then 2, then 1 at index 4, and reaches 0 at index 5, so 6 is returned.
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == '\'' || c == '"')
            quote = c;
        else if (c == opening)
            ++depth;
        else if (c == closing && --depth == 0)
            return i + 1;
    }
    return -1;
}

// The arguments of a call, split at the commas outside brackets and quotes.
QStringList splitArguments(const QString& text) {
    QStringList parts;
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(' || c == '[') {
            ++depth;
        } else if (c == ')' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.append(text.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    const QString last = text.mid(start).trimmed();
    // Empty text gives an empty list, so "COUNT()" has no arguments. However, "a," gives ["a",
    // ""]. For example, "f(a,b), c" gives ["f(a,b)", "c"].
    if (!last.isEmpty() || !parts.isEmpty())
        parts.append(last);
    return parts;
}

ReportExpressions::System systemOf(const QString& name) {
    static const QHash<QString, ReportExpressions::System> names{
        {QStringLiteral("PAGE#"), ReportExpressions::System::Page},
        {QStringLiteral("TOTALPAGES#"), ReportExpressions::System::TotalPages},
        {QStringLiteral("DATE"), ReportExpressions::System::Date},
        {QStringLiteral("TIME"), ReportExpressions::System::Time},
        {QStringLiteral("LINE#"), ReportExpressions::System::Line},
    };
    // The match is case-insensitive, so "page#" is also the page number.
    return names.value(name.toUpper(), ReportExpressions::System::None);
}

} // namespace

// COUNT counts every call, null values included. The other functions skip null and non-numeric
// values. Min and max start from the first counted value because count is still 0 at that point.
// For example, adding 5, "x" and 3 leaves count 2, sum 8, min 3 and max 5.
void ReportExpressions::Aggregate::add(const QVariant& value) {
    if (function == Function::Count) {
        ++count;
        return;
    }
    if (value.isNull() || !value.isValid())
        return;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return;
    min = count == 0 ? number : qMin(min, number);
    max = count == 0 ? number : qMax(max, number);
    sum += number;
    ++count;
}

// With no values, Sum still gives 0 and Count gives 0. Avg, Min and Max give a null value.
QVariant ReportExpressions::Aggregate::result() const {
    switch (function) {
    case Function::Sum:
        return sum;
    case Function::Count:
        return double(count);
    case Function::Avg:
        return count ? QVariant(sum / double(count)) : QVariant();
    case Function::Min:
        return count ? QVariant(min) : QVariant();
    case Function::Max:
        return count ? QVariant(max) : QVariant();
    }
    return {};
}

ReportExpressions::ReportExpressions(const ReportTemplate& report, const ReportData& data,
                                     ReportEnvironment& environment)
    : m_report(report), m_engine(std::make_unique<QJSEngine>()),
      m_functions(std::make_unique<ReportFunctions>(environment)) {
    // The functions object stays owned by `m_functions`, so the engine's garbage collector must
    // not delete it.
    QJSEngine::setObjectOwnership(m_functions.get(), QJSEngine::CppOwnership);
    QJSValue global = m_engine->globalObject();
    global.setProperty(kFunctionsObject, m_engine->newQObject(m_functions.get()));
    // Runs the script that `ReportFunctions` builds for the object's global name, before any
    // dataset or variable is added.
    m_engine->evaluate(ReportFunctions::globalsScript(kFunctionsObject));

    // Dataset ids follow the order of `data.names()`, and lookups by name are case-insensitive. An
    // entry of `m_datasets` is null when `find` returns null.
    for (const QString& name : data.names()) {
        m_datasetIds.insert(name.toLower(), m_datasets.size());
        m_datasets.append(data.find(name));
        m_datasetNames.append(name);
        QJSValue object = m_engine->newObject();
        global.setProperty(name, object);
        m_datasetObjects.append(object);
        // A text outside the dataset's own band shows the row the caller stood on.
        m_rows.append(data.find(name) ? data.find(name)->currentRow() : 0);
    }
    // Keys are lower-case, so of two variables whose names differ only in case, the later one
    // wins.
    for (const ReportVariable& v : report.variables)
        m_variables.insert(v.name.toLower(), v.value);
    // The key is "user" in lower case, so "[USER]" compiles to the environment's user unless the
    // template defines that variable itself.
    if (!environment.user.isNull() && !m_variables.contains(QStringLiteral("user")))
        m_variables.insert(QStringLiteral("user"), environment.user);
    // Only names that are valid identifiers can become script globals. Their values are the
    // variables' text.
    for (const ReportVariable& v : report.variables)
        if (isIdentifier(v.name))
            global.setProperty(v.name, v.value);
    if (!report.hasVariable(QStringLiteral("USER")))
        global.setProperty(QStringLiteral("USER"), environment.user);

    // The template's script runs last, so it already sees the functions, datasets, variables and
    // USER. A script error throws out of the constructor under the object name "script".
    if (!report.script.trimmed().isEmpty()) {
        const QJSValue result = m_engine->evaluate(report.script, report.fileName);
        if (result.isError())
            fail(QStringLiteral("script"), QString(), result.toString());
    }
}

ReportExpressions::~ReportExpressions() = default;

// Throws a `MiravaError` naming the template file, the object, the expression source and the
// reason. It never returns, so callers use it as an abort.
void ReportExpressions::fail(const QString& objectName, const QString& source, const QString& reason) const {
    throw MiravaError(QStringLiteral("%1 raporunda %2 nesnesinin ifadesi hatalı: [%3]\n%4")
                          .arg(m_report.fileName, objectName, source, reason));
}

// For example, "Toplam: [SUM(frDB.TUTAR)] TL" gives the literal "Toplam: ", one expression, and
// the literal " TL". An unclosed '[' makes the rest of the text literal.
QVector<ReportExpressions::Piece> ReportExpressions::compileText(const QString& text,
                                                                 const QString& objectName,
                                                                 const QString& bandOwner,
                                                                 const QString& bandDataset) {
    QVector<Piece> pieces;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf('[', i);
        const qsizetype close = open < 0 ? -1 : closingOf(text, open, '[', ']');
        if (close < 0) {
            literal += text.mid(i);
            break;
        }
        literal += text.mid(i, open - i);
        if (!literal.isEmpty())
            pieces.append({literal, -1});
        literal.clear();
        // `close` is the position after the ']', so subtracting 2 drops both brackets. For
        // example, open 8 and close 25 give `mid(9, 15)`. Nested brackets stay inside the source.
        const QString source = text.mid(open + 1, close - open - 2);
        pieces.append({QString(), compile(source, objectName, bandOwner, bandDataset)});
        i = close;
    }
    if (!literal.isEmpty())
        pieces.append({literal, -1});
    return pieces;
}

// Only pieces that are exactly PAGE# or TOTALPAGES# count here.
bool ReportExpressions::pageDependent(const QVector<Piece>& pieces) const {
    for (const Piece& piece : pieces) {
        if (piece.expression < 0)
            continue;
        const System s = m_compiled[piece.expression].system;
        if (s == System::Page || s == System::TotalPages)
            return true;
    }
    return false;
}

int ReportExpressions::compile(const QString& source, const QString& objectName, const QString& bandOwner,
                               const QString& bandDataset) {
    Compiled compiled;
    compiled.objectName = objectName;
    compiled.source = source;
    const QString trimmed = source.trimmed();

    // System names are checked first, then template variables, so a variable named "DATE" is never
    // reached.
    if (const System s = systemOf(trimmed); s != System::None) {
        compiled.kind = Compiled::Kind::System;
        compiled.system = s;
    } else if (isIdentifier(trimmed) && m_variables.contains(trimmed.toLower())) {
        compiled.constant = m_variables.value(trimmed.toLower());
    } else {
        QString code = trimmed;
        // The designer's older quoted forms: <frDB."ADI"> and frDB."ADI".
        static const QRegularExpression angled(
            QStringLiteral("<\\s*([^\\W\\d]\\w*)\\s*\\.\\s*\"([^\"]+)\"\\s*>"),
            QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression quoted(QStringLiteral("(?<![\\w.])([^\\W\\d]\\w*)\\.\"([^\"]+)\""),
                                               QRegularExpression::UseUnicodePropertiesOption);
        // Rewrites both older quoted forms to the plain form. For example, <frDB."ADI"> and
        // frDB."ADI" both become frDB.ADI. The look-behind skips names that follow a word
        // character or a dot.
        code.replace(angled, QStringLiteral("\\1.\\2"));
        code.replace(quoted, QStringLiteral("\\1.\\2"));
        // A bare field name of the band's dataset.
        const int bandSet = datasetId(bandDataset);
        // A bare field name of the band's dataset is qualified with the dataset's registered
        // spelling. For example, "TUTAR" in a band on frDB becomes "frDB.TUTAR".
        if (isIdentifier(code) && bandSet >= 0 && m_datasets[bandSet] &&
            m_datasets[bandSet]->fieldIndex(code) >= 0)
            code = m_datasetNames[bandSet] + '.' + code;
        // Aggregate calls are replaced first, and their arguments are compiled as separate
        // expressions. The `__aggN` placeholders that remain are not of the form dataset.field, so
        // `bindFields` leaves them alone.
        code = extractAggregates(code, objectName, bandOwner, bandDataset);
        code = bindFields(code, compiled);

        static const QRegularExpression aggregateOnly(QStringLiteral("^__agg(\\d+)$"));
        const auto aggregate = aggregateOnly.match(code);
        // An expression that is nothing but one aggregate is answered from the aggregate, with no
        // script.
        if (aggregate.hasMatch()) {
            compiled.kind = Compiled::Kind::Aggregate;
            compiled.aggregate = aggregate.captured(1).toInt();
        } else if (compiled.dependencies.size() == 1 &&
                   code == m_datasetNames[compiled.dependencies[0].dataset] + '.' +
                               compiled.dependencies[0].property) {
            compiled.kind = Compiled::Kind::Field;
            compiled.dataset = compiled.dependencies[0].dataset;
            compiled.column = compiled.dependencies[0].column;
        } else if (code == QLatin1String("null")) {
            compiled.constant = QVariant();
        } else {
            // The code is wrapped in a function so that each `evaluate` runs it again against
            // fresh globals. The placeholder numbers it mentions are recorded so that `evaluate`
            // can set those globals before the call.
            compiled.kind = Compiled::Kind::Script;
            static const QRegularExpression aggregateName(QStringLiteral("__agg(\\d+)"));
            for (auto it = aggregateName.globalMatch(code); it.hasNext();)
                compiled.aggregateDependencies.append(it.next().captured(1).toInt());
            compiled.function = m_engine->evaluate(QStringLiteral("(function() { return (%1); })").arg(code),
                                                   m_report.fileName);
            if (compiled.function.isError() || !compiled.function.isCallable())
                fail(objectName, source, compiled.function.toString());
        }
    }
    // The id is the index into `m_compiled`. Nested compiles append first, so an aggregate's
    // argument gets a lower id than the expression that contains it.
    m_compiled.append(std::move(compiled));
    return int(m_compiled.size() - 1);
}

QString ReportExpressions::extractAggregates(const QString& source, const QString& objectName,
                                             const QString& bandOwner, const QString& bandDataset) {
    // The match is case-insensitive and requires the name not to follow a word character or a dot,
    // so "x.sum(" and "mysum(" stay as they are.
    static const QRegularExpression call(QStringLiteral("(?<![\\w.])(SUM|COUNT|AVG|MIN|MAX)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QHash<QString, Aggregate::Function> functions{
        {QStringLiteral("SUM"), Aggregate::Function::Sum},
        {QStringLiteral("COUNT"), Aggregate::Function::Count},
        {QStringLiteral("AVG"), Aggregate::Function::Avg},
        {QStringLiteral("MIN"), Aggregate::Function::Min},
        {QStringLiteral("MAX"), Aggregate::Function::Max}};
    QString code = source;
    qsizetype from = 0;
    for (auto match = call.match(code, from); match.hasMatch(); match = call.match(code, from)) {
        // `open` is the position of the '(' that the match ends on.
        const qsizetype open = match.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open, '(', ')');
        if (close < 0)
            fail(objectName, source, QStringLiteral("kapanmayan parantez"));
        QStringList args = splitArguments(code.mid(open + 1, close - open - 2));
        Aggregate aggregate;
        aggregate.function = functions.value(match.captured(1).toUpper());
        aggregate.ownerBand = bandOwner;
        const auto isDataBand = [this](const QString& name) {
            const ReportBand* band = m_report.findBand(name);
            return band && band->isData();
        };
        // A final argument that names a data band becomes the band whose rows are counted. For
        // example, SUM(frDB.TUTAR, MasterData1) sums frDB.TUTAR over MasterData1, and
        // COUNT(MasterData1) counts that band's rows.
        if (!args.isEmpty() && args.size() <= 2 && isDataBand(args.last()) &&
            (args.size() == 2 || aggregate.function == Aggregate::Function::Count)) {
            aggregate.dataBand = args.takeLast();
        }
        // After the band is removed, COUNT takes zero or one value and every other function takes
        // exactly one.
        if (aggregate.function == Aggregate::Function::Count ? args.size() > 1 : args.size() != 1)
            fail(objectName, source, QStringLiteral("%1 için yanlış sayıda değer").arg(match.captured(1)));
        if (!args.isEmpty())
            aggregate.argument = compile(args.first(), objectName, bandOwner, bandDataset);
        // The number is taken after the argument is compiled, so aggregates nested inside the
        // argument get lower numbers.
        const QString name = QStringLiteral("__agg%1").arg(m_aggregates.size());
        m_aggregates.append(aggregate);
        // Because `close` points past the ')', the whole call from its name to its closing
        // parenthesis is replaced. For example, "SUM(a)+SUM(b)" becomes "__agg0+__agg1".
        code.replace(match.capturedStart(), close - match.capturedStart(), name);
        from = match.capturedStart() + name.size();
    }
    return code;
}

QString ReportExpressions::bindFields(const QString& source, Compiled& compiled) {
    // This matches "Name.Field" not preceded by a word character or a dot. Names that are not
    // datasets, such as Math.max, are skipped, and `last` is left unchanged so their text is
    // copied later.
    static const QRegularExpression reference(QStringLiteral("(?<![\\w.])([^\\W\\d]\\w*)\\.([^\\W\\d]\\w*)"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    QString code;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(source); it.hasNext();) {
        const auto match = it.next();
        const int set = datasetId(match.captured(1));
        if (set < 0)
            continue;
        code += source.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const ReportDataset* rows = m_datasets[set];
        if (!rows) {
            code += QLatin1String("null");
            continue;
        }
        const int column = rows->fieldIndex(match.captured(2));
        if (column < 0)
            fail(
                compiled.objectName, compiled.source,
                QStringLiteral("%1 veri kümesinde %2 alanı yok").arg(m_datasetNames[set], match.captured(2)));
        // The property uses the dataset's own field spelling, which is the same name `evaluate`
        // sets on the dataset's script object.
        const QString property = rows->fieldNames().at(column);
        bool known = false;
        // A field named several times is handed over only once per evaluation.
        for (const Dependency& d : compiled.dependencies)
            known = known || (d.dataset == set && d.column == column);
        if (!known)
            compiled.dependencies.append({set, column, property});
        code += m_datasetNames[set] + '.' + property;
    }
    code += source.mid(last);
    return code;
}

// Every numeric type becomes a script number, and a date or date-time becomes a script Date. Byte
// arrays go through the engine's own conversion, and any other value goes in as text.
QJSValue ReportExpressions::toScript(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QJSValue(QJSValue::NullValue);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
        return QJSValue(value.toDouble());
    case QMetaType::Bool:
        return QJSValue(value.toBool());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return m_engine->toScriptValue(value.toDateTime());
    case QMetaType::QByteArray:
        return m_engine->toScriptValue(value);
    default:
        return QJSValue(value.toString());
    }
}

QVariant ReportExpressions::evaluate(int id) {
    const Compiled& c = m_compiled[id];
    switch (c.kind) {
    case Compiled::Kind::Constant:
        return c.constant;
    case Compiled::Kind::Field:
        // A row at or past the dataset's end reads as null.
        return m_datasets[c.dataset]->rowCount() > m_rows[c.dataset]
                   ? m_datasets[c.dataset]->value(m_rows[c.dataset], c.column)
                   : QVariant();
    case Compiled::Kind::Aggregate:
        return m_aggregates[c.aggregate].result();
    case Compiled::Kind::System:
        switch (c.system) {
        case System::Page:
            return m_page;
        case System::Date:
            return QDate::currentDate();
        case System::Time:
            // The time is text with hours and minutes only. The date stays a `QDate`.
            return QTime::currentTime().toString(QStringLiteral("HH:mm"));
        case System::Line:
            return m_line;
        // The total page count is not known here and reads as null.
        case System::TotalPages:
        case System::None:
            return {};
        }
        return {};
    case Compiled::Kind::Script:
        break;
    }
    // Each dependency's dataset is non-null, because `bindFields` adds dependencies only for
    // datasets that were found.
    for (const Dependency& d : c.dependencies) {
        const ReportDataset* rows = m_datasets[d.dataset];
        const int row = m_rows[d.dataset];
        m_datasetObjects[d.dataset].setProperty(d.property, row < rows->rowCount()
                                                                ? toScript(rows->value(row, d.column))
                                                                : QJSValue(QJSValue::NullValue));
    }
    QJSValue global = m_engine->globalObject();
    for (int a : c.aggregateDependencies)
        global.setProperty(QStringLiteral("__agg%1").arg(a), toScript(m_aggregates[a].result()));
    QJSValue function = c.function;
    const QJSValue result = function.call();
    if (result.isError())
        fail(c.objectName, c.source, result.toString());
    if (result.isNull() || result.isUndefined())
        return {};
    // A script Date is converted explicitly so callers get a `QDateTime`.
    if (result.isDate())
        return result.toDateTime();
    return result.toVariant();
}

// For a script, this is the dataset of the first field it names, in the order of appearance.
int ReportExpressions::datasetOf(int id) const {
    const Compiled& c = m_compiled[id];
    if (c.kind == Compiled::Kind::Field)
        return c.dataset;
    return c.dependencies.isEmpty() ? -1 : c.dependencies.first().dataset;
}

int ReportExpressions::datasetId(const QString& name) const {
    return m_datasetIds.value(name.toLower(), -1);
}

// The result is null both for a negative id and for a dataset whose data was not found.
const ReportDataset* ReportExpressions::dataset(int id) const {
    return id < 0 ? nullptr : m_datasets[id];
}

// Returns false when the script defines no callable global of that name. An error inside the
// function throws, with the function's name used as the object name.
bool ReportExpressions::callFunction(const QString& name) {
    QJSValue function = m_engine->globalObject().property(name);
    if (!function.isCallable())
        return false;
    const QJSValue result = function.call();
    if (result.isError())
        fail(name, name + QStringLiteral("()"), result.toString());
    return true;
}

} // namespace mirava
