#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// "İşlem Tanımları": the kinds of sale, payment and expense the desk enters, each with its default
// price. The desk also opens it to choose one.
class TFISLEMTANIM : public TFStdDev {
    Q_OBJECT
public:
    explicit TFISLEMTANIM(TFSDM& dm);
};

} // namespace mirava
