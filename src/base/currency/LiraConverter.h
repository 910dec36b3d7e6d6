#pragma once

namespace mirava {

class TFSDM;

// The old lira ("TL") and the new lira ("YTL", a million old lira) converted into each other. While
// the converter is open it keeps its two values in a working rate row under the code "XXX"; opening
// and closing clear every such row, so none outlives the converter.
class LiraConverter {
public:
    explicit LiraConverter(TFSDM& dm);
    ~LiraConverter();
    LiraConverter(const LiraConverter&) = delete;
    LiraConverter& operator=(const LiraConverter&) = delete;

    // The old amount's last four integer digits are dropped; from 5000 on they round the kuruş up.
    static double toNewLira(double oldLira);
    static double toOldLira(double newLira);

    // Clears the working rows; the constructor and the destructor do it, a screen also when it closes.
    void clearWorkingRows();
    // Keeps the pair last converted in the working row.
    void keep(double oldLira, double newLira);

private:
    TFSDM& m_dm;
};

} // namespace mirava
