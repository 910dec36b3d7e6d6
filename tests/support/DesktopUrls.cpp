/*
 * Registers this object's open slot as the desktop handler of one scheme for as long as it lives,
 * and unregisters it on destruction.
 */
#include "support/DesktopUrls.h"

#include <QDesktopServices>

namespace mirava::test {

DesktopUrls::DesktopUrls(const QString& scheme) : m_scheme(scheme) {
    QDesktopServices::setUrlHandler(scheme, this, "open");
}

DesktopUrls::~DesktopUrls() {
    QDesktopServices::unsetUrlHandler(m_scheme);
}

} // namespace mirava::test
