// A component test as an EV5 Extension text: the sections of the EV5 text with the longer rows
// that add the description columns and a few further fields. Conversion failures are not wrapped.
#pragma once

#include "records/EV5Com.h"

namespace tq {

class CEV5ComExt : public CEV5Com {
public:
    CEV5ComExt();
    ~CEV5ComExt() override;

    void WriteHeader(std::ostream& out) override;

protected:
    void ReadComponent() override;
    void ReadConfiguration() override;
    void ReadInstrumentation() override;
    void ReadTest() override;
    void ReadVehicle() override;
    void ReadRollover() override;
    void WriteComponent(std::ostream& out) override;
    void WriteConfiguration(std::ostream& out) override;
    void WriteInstrumentation(std::ostream& out) override;
    void WriteTest(std::ostream& out) override;
    void WriteVehicle(std::ostream& out) override;
    void WriteRollover(std::ostream& out) override;
};

}  // namespace tq
