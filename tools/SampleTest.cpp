/*
 * Builds an invented crash test in memory and writes it out as a set of files that agree with one
 * another. The curve number, counted from 1, is the key: it picks the channel kind, sensor
 * parameters, serial number and signal, which are computed afresh from it instead of being stored.
 * WriteSampleTest checks the counts, builds the test once, then writes the EV5, IP5, point, MHD
 * and optional UDS files. Angular rates take an extra step: their motion passes through the
 * inverse of the sensor's correction, using the same parameters that go into the MHD file.
 */
#include "tools/SampleTest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/os/ReplaceFile.h"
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
// Shared by the EV5, IP5 and point files, so curve 7 lands in sample.007; the MHD and UDS files
// have names of their own.
constexpr const char* kStem = "sample";

// One kind of channel; the channels of a test repeat this list.
struct Channel {
    const char* sentyp;
    const char* senatt;
    const char* senattd;
    const char* axis;
    const char* yunits;
    const char* yunitsd;
    const char* ytype;
    // "01" matches the location of the one occupant and belt that MakeTest adds.
    const char* senloc;
    int vehno;
    // Factor on the unit shape in Motion, in the channel's units; the sign gives the direction.
    double scale;
    // The model of the MHD sensor of an angular-rate channel, null for the others.
    const char* sensorModel;
};

// Position in the list decides which curve gets which kind, so inserting or moving a row renumbers
// the curves. As it stands, curves 4, 5, 6 and 12 of the first round are angular rates.
constexpr Channel kChannels[] = {
    {"AC", "HDCG", "HEAD CG", "XL", "G'S", "G'S", "ACCELERATION", "01", 1, -60.0, nullptr},
    {"AC", "HDCG", "HEAD CG", "YL", "G'S", "G'S", "ACCELERATION", "01", 1, 8.0, nullptr},
    {"AC", "HDCG", "HEAD CG", "ZL", "G'S", "G'S", "ACCELERATION", "01", 1, 25.0, nullptr},
    {"AV", "HDCG", "HEAD CG", "XL", "DPS", "DEGREES/SEC", "ANGULAR VELOCITY", "01", 1, 300.0, "ARS-PRO"},
    {"AV", "HDCG", "HEAD CG", "YL", "DPS", "DEGREES/SEC", "ANGULAR VELOCITY", "01", 1, 1400.0, "ARS-PRO"},
    {"AV", "HDCG", "HEAD CG", "ZL", "DPS", "DEGREES/SEC", "ANGULAR VELOCITY", "01", 1, 450.0, "ARS-PRO"},
    {"AC", "CHST", "CHEST", "XL", "G'S", "G'S", "ACCELERATION", "01", 1, -45.0, nullptr},
    {"AC", "PELV", "PELVIS", "XL", "G'S", "G'S", "ACCELERATION", "01", 1, -50.0, nullptr},
    {"FO", "NEKU", "UPPER NECK", "ZL", "NWT", "NEWTONS", "FORCE", "01", 1, 1800.0, nullptr},
    {"DS", "CHST", "CHEST", "XL", "MM", "MILLIMETERS", "DISPLACEMENT", "01", 1, -35.0, nullptr},
    {"AC", "VECG", "VEHICLE CG", "XG", "G'S", "G'S", "ACCELERATION", "NA", 1, -38.0, nullptr},
    {"AV", "VECG", "VEHICLE CG", "ZG", "DPS", "DEGREES/SEC", "ANGULAR VELOCITY", "NA", 1, 90.0, "ARS-06"},
};
constexpr int kChannelKinds = static_cast<int>(sizeof kChannels / sizeof kChannels[0]);

// The curve must be at least 1. The list repeats after 12 curves: curve 13 gives index 12 % 12 =
// 0, the first kind again.
const Channel& KindOf(int curve) { return kChannels[(curve - 1) % kChannelKinds]; }

bool IsAngular(int curve) { return KindOf(curve).sensorModel != nullptr; }

// Curve 4 gives 20004. The same text goes into the channel's INSMAN and the sensor's MHDSN, which
// is what links the two.
std::string SerialNumber(int curve) { return std::to_string(20000 + curve); }

// Seconds of sample k when numbering starts at first: with first = -200, k = 200 is time 0 and k =
// 201 is 0.0001.
double TimeOf(int first, int k) { return (first + k) * kTimeStep * 0.000001; }

// The parameters of the MHD sensor of an angular-rate channel. The values are decimals of few
// digits, so that the parameter file (six significant digits) holds them exactly.
std::shared_ptr<tq::quarvdb::CMHD> SensorOf(int curve) {
    auto sensor = std::make_shared<tq::quarvdb::CMHD>();
    // Call this for angular curves only: the other kinds have a null model, from which no string
    // can be made.
    const std::string model = KindOf(curve).sensorModel;
    sensor->SetModel(model);
    sensor->SetMhdsn(SerialNumber(curve));
    if (model == "ARS-06") {
        // First order: the sensor's corner at F2, the corrected channel's at F4.
        sensor->SetF2((350 + curve % 10) / 100.0);
        sensor->SetF4(0.5);
    } else {
        // Depends on nothing but the curve, so the signal and the MHD file get equal parameters
        // from separate calls. Curve 4 has F1 0.054, F2 4, F3 0.02 and F4 0.64.
        sensor->SetF1((50 + curve) / 1000.0);
        sensor->SetF2(4.0);
        sensor->SetF3(0.02);
        sensor->SetF4((60 + curve % 10) / 100.0);
    }
    sensor->SetKw(1.0);
    return sensor;
}

// What the sensor records of the motion: the motion through the sensor's own response, the
// inverse of its correction. With e = exp(-2 pi F dt) of each corner frequency, the correction of
// an ARS-06 is g (1 - e2/z) / (1 - e4/z) with g = e4 / e2, that of every other model
// g (1 - e1/z)(1 - e2/z) / ((1 - e3/z)(1 - e4/z)) with g = e3 e4 / (e1 e2); the response swaps
// numerator and denominator and divides by g. The correction passes the first two samples
// through, and so does the response. KW takes no part in the correction; every sensor here has
// KW 1, so the response leaves it out as well.
std::vector<double> Recorded(const tq::quarvdb::CMHD& sensor, const std::vector<double>& motion) {
    const double dt = kTimeStep * 0.000001;
    // A corner of 0.5 Hz at the 0.0001 s step gives exp(-0.000314), about 0.99969.
    auto pole = [dt](double f) { return std::exp(-2.0 * kPi * f * dt); };
    const double e1 = pole(sensor.GetF1()), e2 = pole(sensor.GetF2());
    const double e3 = pole(sensor.GetF3()), e4 = pole(sensor.GetF4());
    // The copy supplies the first two samples unchanged; the loops below start at 2, so a motion
    // of two samples or fewer comes back as it is.
    std::vector<double> x(motion);
    const std::size_t n = motion.size();
    if (sensor.GetModel() == "ARS-06") {
        // x[k] - e2 x[k-1] = (m[k] - e4 m[k-1]) / g
        const double g = e4 / e2;
        // Each output needs the one before it, so the samples must be worked out in ascending
        // order; the first step reads x[1], which is still the motion's own value.
        for (std::size_t k = 2; k < n; ++k) x[k] = e2 * x[k - 1] + (motion[k] - e4 * motion[k - 1]) / g;
    } else {
        // x[k] - (e1 + e2) x[k-1] + e1 e2 x[k-2] = (m[k] - (e3 + e4) m[k-1] + e3 e4 m[k-2]) / g
        const double g = e3 * e4 / (e1 * e2);
        for (std::size_t k = 2; k < n; ++k)
            x[k] = (e1 + e2) * x[k - 1] - e1 * e2 * x[k - 2] +
                   (motion[k] - (e3 + e4) * motion[k - 1] + e3 * e4 * motion[k - 2]) / g;
    }
    return x;
}

// std::to_chars ignores the locale, so the decimal point stays a point in the comma-separated
// files. It writes no terminating null, hence the append up to result.ptr. The text has to fit the
// 64 characters of the buffer.
void AppendFixed(std::string& out, double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, result.ptr);
}

// Vehicle number 1 and location 01 tie the rows together: the occupant, the belt, the intrusion
// points and the channels refer to them, so a change to one must be made in the others.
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
        // Both ends are inclusive: 2000 samples run from -200 to -200 + 2000 - 1 = 1799.
        channel->SetNlp(first + samples - 1);
        channel->SetDelt(kTimeStep);
        channel->SetPrefil(1650);
        channel->SetScfctr(1.0);
        channel->SetInscom(std::string(kind.senattd) + " " + kind.ytype + " " + kind.axis);
        // For curve 4 this gives "ATA ARS-PRO SN 20004", carrying the model and serial number of
        // the matching MHD record.
        if (IsAngular(curve))
            channel->SetInsman("ATA " + std::string(kind.sensorModel) + " SN " + SerialNumber(curve));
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
        // The B and A values shift by the same step from point to point, so their differences are
        // the same at all four points: 49.5 in X, -2 in Y and 9.75 in Z.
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

// One "time,value" line per sample. The line ends are already CR LF, so the caller writes this
// text without os::WithCrLf.
std::string PointFileText(int curve, int samples) {
    std::string text;
    // Only a size estimate to spare reallocations; longer lines simply make the string grow.
    text.reserve(static_cast<std::size_t>(samples) * 20);
    const int first = FirstPoint(samples);
    // Fetched once before the loop, since SampleValue would compute the whole curve again for each
    // line.
    const std::vector<double> values = SampleValues(curve, samples);
    for (int k = 0; k < samples; ++k) {
        AppendFixed(text, TimeOf(first, k), 6);
        text += ',';
        AppendFixed(text, values[k], 4);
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
    // The UDS header takes the long unit text, such as DEGREES/SEC, while the file name is built
    // from the short code.
    file.SetYunits(channel.GetYunitsd());
    file.SetXtype("TIME");
    file.SetXunits("SECONDS");
    file.SetStatus("AS MEASURED");
    file.SetDesc(channel.GetInscom());
    file.SetNfp(channel.GetNfp());
    file.SetNlp(channel.GetNlp());
    // DELT is in microseconds and this field in seconds: 100 becomes 0.0001.
    file.SetDel(static_cast<float>(channel.GetDelt() * 0.000001));
    std::vector<double> x(static_cast<std::size_t>(samples));
    for (int k = 0; k < samples; ++k) x[k] = TimeOf(channel.GetNfp(), k);
    // Recomputed from the curve number, so these are the point file's values before rounding to
    // four decimals.
    file.SetSamples(std::move(x), SampleValues(channel.GetCurno(), samples));
    file.WriteFile(path);
}

}  // namespace

// Integer division drops the remainder: 2000 samples start at -200, 25 at -2, and fewer than 10 at
// 0, with nothing before time 0.
int FirstPoint(int samples) { return -(samples / 10); }

std::vector<double> Motion(int curve, int samples) {
    // Each repeat of the channel list is 3 % larger, for five rounds, so that repeated kinds
    // differ: curve 1 has -60, curve 13 has -60 * 1.03 = -61.8, and curve 61 is back at -60.
    const double scale = KindOf(curve).scale * (1.0 + 0.03 * ((curve - 1) / kChannelKinds % 5));
    const int first = FirstPoint(samples);
    // A negative count gives an empty curve instead of a huge size.
    std::vector<double> motion(static_cast<std::size_t>(std::max(samples, 0)));
    for (std::size_t k = 0; k < motion.size(); ++k) {
        const double t = TimeOf(first, static_cast<int>(k));
        // A crash pulse of 100 ms, a decaying rotation for the angular rates, and a small ripple.
        double shape = 0.0;
        // The pulse reaches the full scale at t = 0.05. The rotation swings at 8 Hz and peaks at
        // about 0.7 of the scale, as the decay has set in by then.
        if (IsAngular(curve))
            shape = t > 0.0 ? std::sin(2.0 * kPi * 8.0 * t) * std::exp(-t / 0.08) : 0.0;
        else
            shape = (t > 0.0 && t < 0.1) ? std::sin(kPi * t / 0.1) : 0.0;
        // One percent of the scale, and present before time 0 too. The curve number shifts the
        // phase, so repeated kinds do not share a ripple.
        const double ripple = 0.01 * std::sin(2.0 * kPi * 137.0 * t + curve);
        motion[k] = scale * (shape + ripple);
    }
    return motion;
}

std::vector<double> SampleValues(int curve, int samples) {
    std::vector<double> motion = Motion(curve, samples);
    if (!IsAngular(curve)) return motion;
    return Recorded(*SensorOf(curve), motion);
}

// Any k outside the curve makes at() throw std::out_of_range; a negative one turns into a very
// large index and throws as well.
double SampleValue(int curve, int k, int samples) { return SampleValues(curve, samples).at(static_cast<std::size_t>(k)); }

Written WriteSampleTest(const std::string& folder, const Options& options) {
    // The upper limit keeps the curve number to the three digits of the point file's extension.
    // Both counts are checked before anything touches the disk.
    if (options.channels < 1 || options.channels > 999)
        throw std::invalid_argument("The channel count must lie between 1 and 999.");
    if (options.samples < 1) throw std::invalid_argument("The sample count must be at least 1.");
    // An existing folder is accepted, and files from earlier steps stay in it if a later step
    // throws.
    std::filesystem::create_directories(folder);
    const std::filesystem::path dir(folder);

    const auto test = MakeTest(options.channels, options.samples);
    Written written;

    tq::CEV5Veh ev5;
    ev5.SetTest(test);
    std::string text;
    if (!ev5.WriteToString(text)) throw std::runtime_error(ev5.GetErrorText());
    written.ev5File = (dir / (std::string(kStem) + ".ev5")).string();
    os::WriteFileReplacing(written.ev5File, os::WithCrLf(text));

    tq::CIP5File ip5;
    // Takes the points from the test itself, so both files describe the same intrusions.
    ip5.SetIntrusions(test->GetIntrusions());
    if (!ip5.WriteToString(text)) throw std::runtime_error(ip5.GetErrorText());
    written.ip5File = (dir / (std::string(kStem) + ".ip5")).string();
    os::WriteFileReplacing(written.ip5File, os::WithCrLf(text));

    std::vector<std::shared_ptr<tq::quarvdb::CMHD>> sensors;
    for (int curve = 1; curve <= options.channels; ++curve) {
        char extension[16];
        std::snprintf(extension, sizeof extension, ".%03d", curve);
        const std::string path = (dir / (std::string(kStem) + extension)).string();
        os::WriteFileReplacing(path, PointFileText(curve, options.samples));
        written.pointFiles.push_back(path);
        // The point file is written for all kinds; from here on only angular curves continue. The
        // sensors, curves and serial numbers are appended together, which keeps the three lists in
        // the same order.
        if (!IsAngular(curve)) continue;
        sensors.push_back(SensorOf(curve));
        written.angularCurves.push_back(curve);
        written.serialNumbers.push_back(SerialNumber(curve));
    }

    tq::quarvdb::CMHDFile mhd;
    // With fewer than four channels there is no angular curve, and the MHD file is written from an
    // empty list.
    mhd.SetRecords(sensors);
    std::ostringstream xml;
    // A new stream takes the global locale, which could bring a decimal comma or digit grouping
    // into the numbers.
    xml.imbue(std::locale::classic());
    mhd.WriteXml(xml);
    written.mhdFile = (dir / "mhd.xml").string();
    os::WriteFileReplacing(written.mhdFile, os::WithCrLf(xml.str()));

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
