#pragma once

#include "export/ExportTable.h"

#include <QByteArray>

namespace mirava {

// An ExportTable as an XML document for other programs:
//   <list title="…">
//     <columns><column field="UYEID" caption="Üye No" type="integer"/>…</columns>
//     <row><field name="UYEID">12</field>…</row>
//   </list>
// Values are in machine form (ISO dates, "." decimals); a null value has no field element.
class XmlExport {
public:
    static QByteArray content(const ExportTable& table, const QString& title);
};

} // namespace mirava
