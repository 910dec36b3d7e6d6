/*
 * Turns a captured exception into the user's text by rethrowing it against the known kinds.
 * report() then logs and shows that text, but only when it is non-empty, so a null pointer or a
 * TDDAbort reaches neither the log nor the user.
 */
#include "datamodule/UnhandledErrors.h"

#include "data/TDDSet.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"

namespace mirava {

QString UnhandledErrors::text(const std::exception_ptr& error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const MiravaError& e) {
        return e.text();
    } catch (const TDDAbort&) {
        return {};
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        // Exceptions of unknown type still reach the user, with a fixed text.
        return QStringLiteral("Bilinmeyen hata");
    }
}

void UnhandledErrors::report(TFSDM& dm, const std::exception_ptr& error) {
    const QString message = text(error);
    if (message.isEmpty())
        return;
    dm.errorLog().append(dm.ctx().User, message);
    dm.messages().showError(message);
}

} // namespace mirava
