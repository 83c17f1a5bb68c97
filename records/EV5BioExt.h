// A biomechanics test as an EV5 Extension text: the sections of the EV5 text with the longer rows
// that add the description columns and a few further fields. Conversion failures are not wrapped.
#pragma once

#include "records/EV5Bio.h"

namespace tq {

class CEV5BioExt : public CEV5Bio {
public:
    CEV5BioExt();
    ~CEV5BioExt() override;

    void WriteHeader(std::ostream& out) override;

protected:
    void ReadAnthropometry() override;
    void ReadBioOccupant() override;
    void ReadChestBandGauge() override;
    void ReadChestBand() override;
    void ReadDummyOccupant() override;
    void ReadInstrumentation() override;
    void ReadOccupantInjury() override;
    void ReadRestraint() override;
    void ReadRib() override;
    void ReadTest() override;
    void WriteAnthropometry(std::ostream& out) override;
    void WriteBioOccupant(std::ostream& out) override;
    void WriteDummyOccupant(std::ostream& out) override;
    void WriteInstrumentation(std::ostream& out) override;
    void WriteOccupantInjury(std::ostream& out) override;
    void WriteRestraint(std::ostream& out) override;
    void WriteRib(std::ostream& out) override;
    void WriteTest(std::ostream& out) override;
};

}  // namespace tq
