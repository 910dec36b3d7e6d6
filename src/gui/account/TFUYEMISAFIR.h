#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// "Üye Misafirleri": the guests members bring. Opened for one member from the entry page, it lists
// that member's guests and writes new guests for that member.
class TFUYEMISAFIR : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUYEMISAFIR(TFSDM& dm);

    // The member new guests are written for; 0 for none (the member is chosen on the card).
    void setHostMember(int member) { m_hostMember = member; }
    int hostMember() const { return m_hostMember; }

private:
    int m_hostMember = 0;
};

} // namespace mirava
