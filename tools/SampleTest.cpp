#include "tools/SampleTest.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "records/EV5Veh.h"
#include "records/IP5File.h"
#include "records/VehicleTest.h"
#include "records/quarvdb/MHD.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"
#include "signal/FileName.h"
#include "signal/UDSFile.h"

namespace sample {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kStem = "sample";
constexpr const char* kSensorModel = "ARS-PRO";

// One kind of channel; the channels of a test repeat this list.
struct Channel {
    const char* sentyp;
    const char* senatt;
    const char* senattd;
    const char* axis;
    const char* yunits;
    const char* yunitsd;
    const char* ytype;
    const char* senloc;
    int vehno;
    double scale;
};

constexpr Channel kChannels[] = {
    {"AC", "HDCG", "HEAD CG", "XL", "G'S", "G'S", "ACCELERATION", "01", 1, -60.0},
    {"AC", "HDCG", "HEAD CG", "YL", "G'S", "G'S", "ACCELERATION", "01", 1, 8.0},
    {"AC", "HDCG", "HEAD CG", "ZL", "G'S", "G'S", "ACCELERATION", "01", 1, 25.0},
    {"AV", "HDCG", "HEAD CG", "XL", "DPS", "DEGREES/SEC", "ANGULAR VELOCITY", "01", 1, 300.0},
    {"AV", "HDCG", "HEAD CG", "YL", "DPS", "DEGREES/SEC", "ANGULAR VELOCITY", "01", 1, 1400.0},
    {"AV", "HDCG", "HEAD CG", "ZL", "DPS", "DEGREES/SEC", "ANGULAR VELOCITY", "01", 1, 450.0},
    {"AC", "CHST", "CHEST", "XL", "G'S", "G'S", "ACCELERATION", "01", 1, -45.0},
    {"AC", "PELV", "PELVIS", "XL", "G'S", "G'S", "ACCELERATION", "01", 1, -50.0},
    {"FO", "NEKU", "UPPER NECK", "ZL", "NWT", "NEWTONS", "FORCE", "01", 1, 1800.0},
    {"DS", "CHST", "CHEST", "XL", "MM", "MILLIMETERS", "DISPLACEMENT", "01", 1, -35.0},
    {"AC", "VECG", "VEHICLE CG", "XG", "G'S", "G'S", "ACCELERATION", "NA", 1, -38.0},
    {"AV", "VECG", "VEHICLE CG", "ZG", "DPS", "DEGREES/SEC", "ANGULAR VELOCITY", "NA", 1, 90.0},
};
constexpr int kChannelKinds = static_cast<int>(sizeof kChannels / sizeof kChannels[0]);

const Channel& KindOf(int curve) { return kChannels[(curve - 1) % kChannelKinds]; }

bool IsAngular(int curve) { return std::string(KindOf(curve).sentyp) == "AV"; }

std::string SerialNumber(int curve) { return std::to_string(20000 + curve); }

double TimeOf(int first, int k) { return (first + k) * kTimeStep * 0.000001; }

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("Could not write " + path);
}

void AppendFixed(std::string& out, double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, result.ptr);
}

std::shared_ptr<tq::CVehicleTest> MakeTest(int channels, int samples) {
    auto test = std::make_shared<tq::CVehicleTest>();
    auto row = std::make_shared<tq::veh::CTest>();
    row->SetTitle("TORVEL SAMPLE FRONTAL IMPACT");
    row->SetTstobj("SAMPLE DATA FOR TORVEL");
    row->SetTstprf("TRC");
    row->SetTstprfd("TRANSPORTATION RESEARCH CENTER");
    row->SetTstref("SAMPLE-1");
    row->SetTsttyp("NCP");
    row->SetTsttypd("NEW CAR ASSESSMENT");
    row->SetTstcfn("VTB");
    row->SetTstcfnd("VEHICLE INTO BARRIER");
    row->SetClsspd(56.3);
    row->SetImpang(0);
    test->SetTest(row);

    auto vehicle = std::make_shared<tq::veh::CVehicle>();
    vehicle->SetVehno(1);
    vehicle->SetMake("SM");
    vehicle->SetMaked("SAMPLE MOTORS");
    vehicle->SetModel("SD");
    vehicle->SetModeld("SEDAN ONE");
    vehicle->SetYear(2024);
    vehicle->SetBody("4S");
    vehicle->SetBodyd("FOUR DOOR SEDAN");
    vehicle->SetVehtwt(1580);
    vehicle->SetVehspd(56.3);
    test->AddVehicle(vehicle);

    auto barrier = std::make_shared<tq::veh::CBarrier>();
    barrier->SetBarrig("R");
    barrier->SetBarrigd("RIGID");
    barrier->SetBarshp("FLB");
    barrier->SetBarshpd("FLAT BARRIER");
    test->SetBarrier(barrier);

    auto occupant = std::make_shared<tq::veh::COccupant>();
    occupant->SetVehno(1);
    occupant->SetOccloc("01");
    occupant->SetOcctyp("H3");
    occupant->SetOcctypd("HYBRID III");
    occupant->SetDumsiz("50");
    occupant->SetOccwt(78);
    occupant->SetOccsex("M");
    occupant->SetHic(420);
    test->AddOccupant(occupant);

    auto restraint = std::make_shared<tq::veh::CRestraint>();
    restraint->SetVehno(1);
    restraint->SetOccloc("01");
    restraint->SetRstno(1);
    restraint->SetRsttyp("3PT");
    restraint->SetRsttypd("3 POINT BELT");
    test->AddRestraint(restraint);

    const int first = FirstPoint(samples);
    for (int curve = 1; curve <= channels; ++curve) {
        const Channel& kind = KindOf(curve);
        auto channel = std::make_shared<tq::veh::CInstrumentation>();
        channel->SetCurno(curve);
        channel->SetVehno(kind.vehno);
        channel->SetSenloc(kind.senloc);
        channel->SetSentyp(kind.sentyp);
        channel->SetSenatt(kind.senatt);
        channel->SetSenattd(kind.senattd);
        channel->SetAxis(kind.axis);
        channel->SetYunits(kind.yunits);
        channel->SetYunitsd(kind.yunitsd);
        channel->SetYtype(kind.ytype);
        channel->SetXtype("TIME");
        channel->SetXunits("SEC");
        channel->SetXunitsd("SECONDS");
        channel->SetDastat("AM");
        channel->SetDastatd("AS MEASURED");
        channel->SetChstat("P");
        channel->SetNfp(first);
        channel->SetNlp(first + samples - 1);
        channel->SetDelt(kTimeStep);
        channel->SetPrefil(1650);
        channel->SetScfctr(1.0);
        channel->SetInscom(std::string(kind.senattd) + " " + kind.ytype + " " + kind.axis);
        if (IsAngular(curve))
            channel->SetInsman("ATA " + std::string(kSensorModel) + " SN " + SerialNumber(curve));
        else
            channel->SetInsman("ENDEVCO");
        test->AddInstrumentation(channel);
    }

    tq::CVehicleTest::IntrusionList points;
    const char* locations[] = {"DASH", "TOEP", "STCL", "APIL"};
    for (int i = 0; i < 4; ++i) {
        auto point = std::make_shared<tq::veh::CIntrusion>();
        point->SetVehno(1);
        point->SetIpno(i + 1);
        point->SetIploc(locations[i]);
        point->SetBix(1200.0 + 10 * i);
        point->SetBiy(-350.0 + 5 * i);
        point->SetBiz(600.0 - 20 * i);
        point->SetAix(1150.5 + 10 * i);
        point->SetAiy(-348.0 + 5 * i);
        point->SetAiz(590.25 - 20 * i);
        point->SetTstref("SAMPLE-1");
        points.push_back(point);
    }
    test->SetIntrusions(points);
    return test;
}

std::string PointFileText(int curve, int samples) {
    std::string text;
    text.reserve(static_cast<std::size_t>(samples) * 20);
    const int first = FirstPoint(samples);
    for (int k = 0; k < samples; ++k) {
        AppendFixed(text, TimeOf(first, k), 6);
        text += ',';
        AppendFixed(text, SampleValue(curve, k, samples), 4);
        text += "\r\n";
    }
    return text;
}

void WriteUdsFile(const std::string& path, const tq::veh::CInstrumentation& channel,
                  const std::string& title, int samples) {
    tq::CUDSFile file;
    file.SetTitle(title);
    file.SetFileform("Y");
    file.SetChanform("Y");
    file.SetTstsrc("SAMPLE DATA");
    file.SetCurno(channel.GetCurno());
    file.SetCurnam(channel.GetCurveNumberText());
    file.SetSenatt(channel.GetSenatt());
    file.SetSenloc(channel.GetSenloc());
    file.SetAxis(channel.GetAxis());
    file.SetYtype(channel.GetYtype());
    file.SetYunits(channel.GetYunitsd());
    file.SetXtype("TIME");
    file.SetXunits("SECONDS");
    file.SetStatus("AS MEASURED");
    file.SetDesc(channel.GetInscom());
    file.SetNfp(channel.GetNfp());
    file.SetNlp(channel.GetNlp());
    file.SetDel(static_cast<float>(channel.GetDelt() * 0.000001));
    std::vector<double> x(static_cast<std::size_t>(samples));
    std::vector<double> y(static_cast<std::size_t>(samples));
    for (int k = 0; k < samples; ++k) {
        x[k] = TimeOf(channel.GetNfp(), k);
        y[k] = SampleValue(channel.GetCurno(), k, samples);
    }
    file.SetSamples(std::move(x), std::move(y));
    file.WriteFile(path);
}

}  // namespace

int FirstPoint(int samples) { return -(samples / 10); }

double SampleValue(int curve, int k, int samples) {
    const Channel& kind = KindOf(curve);
    const double t = TimeOf(FirstPoint(samples), k);
    // A crash pulse of 100 ms, a decaying rotation for the angular rates, and a small ripple.
    double shape = 0.0;
    if (IsAngular(curve))
        shape = t > 0.0 ? std::sin(2.0 * kPi * 8.0 * t) * std::exp(-t / 0.08) : 0.0;
    else
        shape = (t > 0.0 && t < 0.1) ? std::sin(kPi * t / 0.1) : 0.0;
    const double ripple = 0.01 * std::sin(2.0 * kPi * 137.0 * t + curve);
    return kind.scale * (1.0 + 0.03 * ((curve - 1) / kChannelKinds % 5)) * (shape + ripple);
}

Written WriteSampleTest(const std::string& folder, const Options& options) {
    if (options.channels < 1 || options.channels > 999)
        throw std::invalid_argument("The channel count must lie between 1 and 999.");
    if (options.samples < 1) throw std::invalid_argument("The sample count must be at least 1.");
    std::filesystem::create_directories(folder);
    const std::filesystem::path dir(folder);

    const auto test = MakeTest(options.channels, options.samples);
    Written written;

    tq::CEV5Veh ev5;
    ev5.SetTest(test);
    std::string text;
    if (!ev5.WriteToString(text)) throw std::runtime_error(ev5.GetErrorText());
    written.ev5File = (dir / (std::string(kStem) + ".ev5")).string();
    WriteBytes(written.ev5File, WithCrLf(text));

    tq::CIP5File ip5;
    ip5.SetIntrusions(test->GetIntrusions());
    if (!ip5.WriteToString(text)) throw std::runtime_error(ip5.GetErrorText());
    written.ip5File = (dir / (std::string(kStem) + ".ip5")).string();
    WriteBytes(written.ip5File, WithCrLf(text));

    std::vector<std::shared_ptr<tq::quarvdb::CMHD>> sensors;
    for (int curve = 1; curve <= options.channels; ++curve) {
        char extension[16];
        std::snprintf(extension, sizeof extension, ".%03d", curve);
        const std::string path = (dir / (std::string(kStem) + extension)).string();
        WriteBytes(path, PointFileText(curve, options.samples));
        written.pointFiles.push_back(path);
        if (!IsAngular(curve)) continue;
        auto sensor = std::make_shared<tq::quarvdb::CMHD>();
        sensor->SetModel(kSensorModel);
        sensor->SetMhdsn(SerialNumber(curve));
        sensor->SetF1(0.05 + 0.001 * curve);
        sensor->SetF2(4.0);
        sensor->SetF3(0.02);
        sensor->SetF4(0.6 + 0.01 * (curve % 10));
        sensor->SetKw(1.0);
        sensors.push_back(sensor);
        written.angularCurves.push_back(curve);
        written.serialNumbers.push_back(SerialNumber(curve));
    }

    tq::quarvdb::CMHDFile mhd;
    mhd.SetRecords(sensors);
    std::ostringstream xml;
    xml.imbue(std::locale::classic());
    mhd.WriteXml(xml);
    written.mhdFile = (dir / "mhd.xml").string();
    WriteBytes(written.mhdFile, WithCrLf(xml.str()));

    if (options.udsFiles) {
        for (const auto& channel : test->GetInstrumentation()) {
            tq::CFileName name;
            name.SetDatabaseCode("vehdb");
            name.SetTestNumber(0);
            name.SetCurveNumber(channel->GetCurno());
            name.SetDimensionCode(channel->GetYunits());
            name.SetStatusCode(channel->GetDastat());
            name.SetFilterClassCode(0);
            const std::string path = (dir / name.GetUDSFileName()).string();
            WriteUdsFile(path, *channel, test->GetTitle(), options.samples);
            written.udsFiles.push_back(path);
        }
    }
    return written;
}

}  // namespace sample
