// What the db tests know of the test server that scripts/pg-test-server starts: its service, its
// accounts (created by tests/fixtures/db/20-seed.sql) and the seed rule of its rows.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace testsupport::pg {

// The services of the pg_service.conf the script writes (found through PGSERVICEFILE, which CTest
// sets for the db tests).
inline constexpr const char* kService = "torvel_test";
inline constexpr const char* kTcpService = "torvel_test_tcp";

struct Account {
    const char* user;
    const char* password;
};

// Reads everything; password valid.
inline constexpr Account kUser{"torvel_user", "user-Secret-1"};
// Password in its grace period: 5 days left.
inline constexpr Account kGrace{"torvel_grace", "grace-Secret-1"};
// Password expired.
inline constexpr Account kExpired{"torvel_expired", "expired-Secret-1"};
// Password expired; the password-change test changes it and back.
inline constexpr Account kChange{"torvel_change", "change-Secret-1"};
// Password expired; changed by the entry dialog's logon test only.
inline constexpr Account kRenew{"torvel_renew", "renew-Secret-1"};
// Password holding '/'; changed by the entry dialog's logon test only.
inline constexpr Account kSlash{"torvel_slash", "slash/Secret-1"};
// May only count program starts (oracletracker.counter).
inline constexpr Account kUsage{"www_user", "usage-Secret-1"};
// Reads everything but VEHDB.INST.
inline constexpr Account kNoInst{"torvel_noinst", "noinst-Secret-1"};

// Keeps the caller's libpq settings out of the tests.
inline void ClearClientEnvironment() {
    for (const char* name : {"PGPASSWORD", "PGPASSFILE", "PGUSER", "PGSERVICE", "PGHOST", "PGPORT", "PGDATABASE"})
        ::unsetenv(name);
}

// The seed rule: h(C) of a column code, 11 to 30021.
inline int SeedHash(std::string_view code) {
    std::int64_t v = 0;
    for (unsigned char c : code) v = (v * 31 + c) % 30011;
    return static_cast<int>(v) + 11;
}
inline int SeedInt(std::string_view code) { return SeedHash(code); }
inline double SeedReal(std::string_view code) { return SeedHash(code) + 0.25; }
inline std::string SeedText(std::string_view code) { return std::string(code); }

// 1950-01-01 00:00:00 + h days + (h % 24) hours + (h % 60) minutes + (h * 7 % 60) seconds, as the
// records keep dates (month 0 to 11, years since 1900, weekday, day of year and daylight flag 0).
inline std::tm SeedDate(std::string_view code) {
    const int h = SeedHash(code);
    // Days from 1970-01-01 to the civil date, and back (proleptic Gregorian).
    auto daysFromCivil = [](int y, unsigned m, unsigned d) {
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + static_cast<int>(doe) - 719468;
    };
    int z = daysFromCivil(1950, 1, 1) + h + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int y = static_cast<int>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = static_cast<int>(m) - 1;
    t.tm_mday = static_cast<int>(d);
    t.tm_hour = h % 24;
    t.tm_min = h % 60;
    t.tm_sec = h * 7 % 60;
    return t;
}

}  // namespace testsupport::pg
