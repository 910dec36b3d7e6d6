#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// The connection text of the hotel the spa belongs to: the branches' hotel database setting
// (the greatest one set), unsealed; empty when no hotel is connected or it cannot be read.
class HotelConnectionText {
public:
    explicit HotelConnectionText(TFSDM& dm);

    QString read();

private:
    TFSDM& m_dm;
};

} // namespace mirava
