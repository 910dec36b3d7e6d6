/*
 * Keeps the member as text in one function-local static shared by every caller; a non-positive id
 * stores empty text, which member() reads as 0.
 */
#include "account/DeskMemberText.h"

namespace mirava {

QString& DeskMemberText::text() {
    static QString value;
    return value;
}

void DeskMemberText::set(int memberId) {
    text() = memberId > 0 ? QString::number(memberId) : QString();
}

void DeskMemberText::clear() {
    text().clear();
}

int DeskMemberText::member() {
    return text().toInt();
}

} // namespace mirava
