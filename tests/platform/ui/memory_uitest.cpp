// Memory that runs short: the reserve that meets a refused allocation, tells the user once and is
// taken again, and the profile, which neither crashes nor loses a value under a refusal at any of
// its allocations.
#include <QtCore/QEventLoop>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <new>
#include <optional>
#include <string>

#include "platform/ui/MemoryReserve.h"
#include "platform/ui/Services.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/UiFixture.h"

namespace {

namespace alloc = testsupport::alloc;
using ui::MemoryRanShort;
using ui::MemoryReserve;

class MemoryTest : public testsupport::UiTest {
protected:
    // Lets the event loop wait a few times, so that its idle moments come.
    static void Idle() {
        for (int i = 0; i < 4; ++i) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    // What the user's settings file holds, read by a settings object of the test's own.
    static std::string InFile(const char* key) {
        alloc::Paused paused;
        const QSettings file(QStringLiteral("Kelvrane"), QStringLiteral("Torvel"));
        return file.value(QString::fromUtf8(key), QStringLiteral("(none)")).toString().toStdString();
    }
    int ShortMessages() const {
        int n = 0;
        for (const auto& m : env.desktop.messages) n += m.text == MemoryReserve::kShortText;
        return n;
    }
    // A first refusal, met by the reserve: memory is short from now on.
    static void GiveBackTheReserve() {
        alloc::RefuseNth(1, alloc::Threads::Arming, alloc::Model::Any);
        delete new int(1);
        alloc::Disarm();
    }
};

// Qt's own allocations (a window with a layout and a label) refused as operator new refuses them,
// once or from some point on: the reserve meets the refusal, nothing fails, the user is told once
// at the next idle moment, and the reserve is taken again, ready for the next shortage.
TEST_F(MemoryTest, ARefusalIsMetByTheReserveToldOnceAndTheReserveTakenAgain) {
    const MemoryReserve reserve;
    const auto window = [] {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("a label"), &window));
        window.resize(200, 100);
    };
    window();  // the first one fills Qt's caches
    alloc::RefuseNth(0, alloc::Threads::Arming, alloc::Model::Any);
    window();
    const long long count = alloc::Counted();
    alloc::Disarm();
    ASSERT_GT(count, 3);
    for (const alloc::Model model : {alloc::Model::Any, alloc::Model::Short}) {
        for (const long long k : {1LL, 2LL, count / 2, count}) {
            SCOPED_TRACE(::testing::Message() << "model " << static_cast<int>(model) << ", allocation " << k);
            env.desktop.messages.clear();
            ASSERT_FALSE(MemoryRanShort());
            alloc::RefuseNth(k, alloc::Threads::Arming, model);
            window();
            ASSERT_TRUE(alloc::Refused());
            alloc::Disarm();
            EXPECT_EQ(alloc::Failed(), 0);
            EXPECT_EQ(alloc::HandlerReturns(), 1);
            EXPECT_TRUE(MemoryRanShort());
            EXPECT_EQ(ShortMessages(), 0) << "told at the idle moment, not inside the allocation";
            Idle();
            EXPECT_EQ(ShortMessages(), 1);
            EXPECT_EQ(env.desktop.messages.size(), 1u);
            EXPECT_FALSE(MemoryRanShort()) << "the reserve is taken again once memory is back";
        }
    }
    // With the reserve given back and not yet taken again, a refusal has nothing to meet it.
    GiveBackTheReserve();
    alloc::RefuseNth(1, alloc::Threads::Arming, alloc::Model::Any);
    EXPECT_THROW(delete new int(2), std::bad_alloc);
    alloc::Disarm();
    env.desktop.messages.clear();
    Idle();
    EXPECT_EQ(ShortMessages(), 1) << "one shortage, told once";
}

// A profile read, write or delete with one of its allocations refused, at every allocation, in
// each model: by the program's own code (no reserve), by any code while the reserve is held, and
// by any code while memory is already short (the reserve given back, nothing left to meet the
// refusal). No crash; what the profile answers afterwards is the old value or the new one, the one
// the call's outcome says, and once memory is back the file holds it too.
TEST_F(MemoryTest, TheProfileKeepsItsValueUnderARefusalAtEveryAllocation) {
    enum class Op { Read, Write, Delete };
    struct Case {
        const char* name;
        alloc::Model model;
        bool reserve;
        bool shortAlready;
    };
    const Case cases[] = {
        {"program's code", alloc::Model::Program, false, false},
        {"any code, the reserve held", alloc::Model::Any, true, false},
        {"memory short from k on, the reserve held", alloc::Model::Short, true, false},
        {"any code, memory already short", alloc::Model::Any, true, true},
    };
    for (const Case& c : cases) {
        for (const Op op : {Op::Read, Op::Write, Op::Delete}) {
            long long k = 1;
            for (bool reached = true; reached; ++k) {
                SCOPED_TRACE(::testing::Message() << c.name << ", op " << static_cast<int>(op) << ", allocation " << k);
                std::optional<MemoryReserve> reserve;
                if (c.reserve) reserve.emplace();
                ASSERT_TRUE(app.WriteProfileString("Settings", "SavePath", "old path"));
                ASSERT_EQ(InFile("Settings/SavePath"), "old path");
                if (c.shortAlready) GiveBackTheReserve();
                bool threw = false, written = true;
                std::string read;
                alloc::RefuseNth(k, alloc::Threads::Arming, c.model);
                try {
                    if (op == Op::Read) read = app.GetProfileString("Settings", "SavePath");
                    else if (op == Op::Write) written = app.WriteProfileString("Settings", "SavePath", "new path");
                    else written = app.DeleteProfileEntry("Settings", "SavePath");
                } catch (const std::bad_alloc&) {
                    threw = true;
                }
                reached = alloc::Refused();
                alloc::Disarm();
                EXPECT_TRUE(written);
                const std::string expected = threw || op == Op::Read ? "old path" : op == Op::Write ? "new path" : "(none)";
                if (op == Op::Read && !threw) {
                    EXPECT_EQ(read, "old path");
                }
                EXPECT_EQ(app.GetProfileString("Settings", "SavePath", "(none)"), expected);
                Idle();
                EXPECT_FALSE(MemoryRanShort());
                EXPECT_EQ(InFile("Settings/SavePath"), expected);
                env.desktop.messages.clear();
            }
            EXPECT_GT(k, 2) << "some allocation of the call was refused";
        }
    }
}

}  // namespace
