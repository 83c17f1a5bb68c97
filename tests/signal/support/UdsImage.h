// UDS-1992 file images built byte by byte for the tests, straight from the record layout: texts
// blank-padded, integers in the file byte order, floats in IEEE little-endian, IEEE big-endian
// or VAX F-float form (the VAX bytes composed from sign, exponent and fraction).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

enum class NumberForm { Ieee, Sun, Vax };

inline const char* NumformText(NumberForm form) {
    return form == NumberForm::Ieee ? "IEEE" : form == NumberForm::Sun ? "SUN" : "VAX";
}

// The four file bytes of a float in a number form.
inline std::string FloatBytes(float value, NumberForm form) {
    std::string b(4, '\0');
    if (form == NumberForm::Vax) {
        if (value == 0.0f) return b;
        int ex = 0;
        const double m = std::frexp(std::fabs(static_cast<double>(value)), &ex);  // m in [0.5, 1)
        const auto exponent = static_cast<std::uint32_t>(ex + 128);
        const auto fraction = static_cast<std::uint32_t>(std::ldexp(m * 2.0 - 1.0, 23));
        const std::uint32_t sign = value < 0 ? 1u : 0u;
        const std::uint32_t word0 = sign << 15 | exponent << 7 | fraction >> 16;
        const std::uint32_t word1 = fraction & 0xFFFFu;
        b[0] = static_cast<char>(word0 & 0xFF);
        b[1] = static_cast<char>(word0 >> 8);
        b[2] = static_cast<char>(word1 & 0xFF);
        b[3] = static_cast<char>(word1 >> 8);
        return b;
    }
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i) {
        const int shift = form == NumberForm::Sun ? 24 - 8 * i : 8 * i;
        b[static_cast<std::size_t>(i)] = static_cast<char>((bits >> shift) & 0xFF);
    }
    return b;
}

inline std::string IntBytes(std::int32_t value, NumberForm form) {
    const auto v = static_cast<std::uint32_t>(value);
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) {
        const int shift = form == NumberForm::Sun ? 24 - 8 * i : 8 * i;
        b[static_cast<std::size_t>(i)] = static_cast<char>((v >> shift) & 0xFF);
    }
    return b;
}

class UdsImage {
public:
    UdsImage(NumberForm form, std::size_t records) : m_form(form), m_bytes(512 * records, '\0') {}

    void Text(std::size_t pos, std::size_t width, const std::string& text) {
        std::string field = text;
        field.resize(width, ' ');
        m_bytes.replace(pos, width, field);
    }
    void Int(std::size_t pos, std::int32_t value) { m_bytes.replace(pos, 4, IntBytes(value, m_form)); }
    void Float(std::size_t pos, float value) { m_bytes.replace(pos, 4, FloatBytes(value, m_form)); }
    void Raw(std::size_t pos, const std::string& bytes) { m_bytes.replace(pos, bytes.size(), bytes); }

    const std::string& bytes() const { return m_bytes; }
    std::string& bytes() { return m_bytes; }

private:
    NumberForm m_form;
    std::string m_bytes;
};

struct CurveSpec {
    NumberForm form = NumberForm::Ieee;
    std::string numform;          // NUMFORM text; empty means the text of `form`
    bool useNumform = true;       // false writes a blank NUMFORM
    std::string fileform = "Y";
    bool component = false;       // add the second-component record
    std::int32_t nfp = 0;
    std::int32_t nlp = 0;
    float del = 0.001f;
    std::vector<float> y;
    std::vector<float> x;         // for "X-Y"
    bool xFirst = false;          // "X-Y": X records before Y records
};

// Record 1 with a few values, optional record 2, record 3 and the data records of a curve.
inline std::string BuildCurve(const CurveSpec& s) {
    const std::size_t perBlock = (s.y.size() + 124) / 125;
    const std::size_t xBlock = s.fileform == "X-Y" ? (s.x.size() + 124) / 125 : 0;
    const std::size_t headers = s.component ? 3 : 2;
    UdsImage img(s.form, headers + perBlock + xBlock);
    img.Text(0, 12, "UDS-1992");
    img.Int(12, 1);
    img.Text(16, 10, s.fileform);
    img.Text(26, 5, s.useNumform ? (s.numform.empty() ? NumformText(s.form) : s.numform) : "");
    img.Text(31, 3, "met");
    img.Int(49, 4711);
    img.Text(53, 12, "4711");
    img.Float(177, 56.5f);    // CLSSPD
    img.Text(217, 15, "Tarvon  ");   // Vehicle1Make
    img.Int(257, 87);         // Vehicle1Year
    img.Float(355, 812.25f);  // HIC
    img.Float(371, 3.5f);     // CLIP3M
    if (s.component) {
        img.Text(512, 12, "CMP-2 HDR");
        img.Int(512 + 12, 2);           // Vehicle2Number
        img.Int(512 + 88, 99);          // Vehicle2Year
        img.Float(512 + 121, 1475.0f);  // Vehicle2Weight
        img.Text(512 + 129, 6, "H3");   // Occupant2Type
    }
    const std::size_t c = s.component ? 1024 : 512;
    img.Text(c, 12, "CURVE HDR");
    img.Int(c + 26, 41);                  // CURNO
    img.Text(c + 30, 12, "41");           // CURNAM
    img.Text(c + 88, 20, "Angular Velocity");  // YTYPE
    img.Text(c + 108, 20, "deg/sec");     // YUNITS
    img.Text(c + 128, 20, "TIME");
    img.Text(c + 148, 20, "SECONDS");
    img.Text(c + 168, 20, "AM");          // STATUS
    img.Int(c + 278, s.nfp);
    img.Int(c + 282, s.nlp);
    img.Float(c + 286, s.del);
    img.Float(c + 294, 1650.0f);          // PREFIL
    img.Float(c + 298, 300.0f);           // FCUT
    for (int k = 0; k < 5; ++k) img.Float(c + 334 + 4 * static_cast<std::size_t>(k), static_cast<float>(k + 1));
    std::size_t rec = headers;
    const auto block = [&](const char* label, const std::vector<float>& values) {
        for (std::size_t r = 0; r * 125 < values.size(); ++r, ++rec) {
            img.Text(512 * rec, 12, label);
            for (std::size_t k = 0; k < 125 && r * 125 + k < values.size(); ++k)
                img.Float(512 * rec + 12 + 4 * k, values[r * 125 + k]);
        }
    };
    if (s.fileform == "X-Y" && s.xFirst) block("X DATA", s.x);
    block("Y DATA", s.y);
    if (s.fileform == "X-Y" && !s.xFirst) block("X DATA", s.x);
    return img.bytes();
}

}  // namespace testsupport
