// A vehicle test as an EV5 Extension text: the sections of the EV5 text with the longer rows that
// add the description columns and a few further fields. Conversion failures are not wrapped.
#pragma once

#include "records/EV5Veh.h"

namespace tq {

class CEV5VehExt : public CEV5Veh {
public:
    CEV5VehExt();
    ~CEV5VehExt() override;

    void WriteHeader(std::ostream& out) override;

protected:
    void ReadBarrier() override;
    void ReadInstrumentation() override;
    void ReadOccupant() override;
    void ReadRestraint() override;
    void ReadTest() override;
    void ReadVehicle() override;
    void WriteBarrier(std::ostream& out) override;
    void WriteInstrumentation(std::ostream& out) override;
    void WriteOccupant(std::ostream& out) override;
    void WriteRestraint(std::ostream& out) override;
    void WriteTest(std::ostream& out) override;
    void WriteVehicle(std::ostream& out) override;
};

}  // namespace tq
