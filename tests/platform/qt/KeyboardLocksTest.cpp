#include "XkbLocks.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>

namespace sorlent::test {
namespace {

/// An X server of the test's own on a display no one uses, stopped when it goes. Empty Name() when it did
/// not start.
class OwnXServer
{
public:
    explicit OwnXServer(const QString& program)
    {
        // With -displayfd the server picks a free display and writes its number once it takes connections;
        // -noreset keeps the keyboard's state when a client leaves.
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start(
            program, { "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "320x200x24" });
        if (!server_.waitForStarted(10000))
            return;
        QByteArray written;
        const QDeadlineTimer deadline(20000);
        while (!written.contains('\n') && !deadline.hasExpired()
            && server_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            written += server_.readAllStandardOutput();
        if (written.contains('\n'))
            name_ = ":" + written.trimmed().toStdString();
    }
    ~OwnXServer()
    {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }

private:
    QProcess server_;
    std::string name_;
};

TEST(KeyboardLocks, theRealReaderOnAnXDisplayWithCapsLockAloneOnAnswersCapsOnAndNumOff)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed: the lock reader is not tried on a real X display";
    const OwnXServer server(xvfb);
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
    ASSERT_TRUE(LockCapsAlone(server.Name()));

    QProcess probe;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(server.Name()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(KEYBOARD_LOCKS_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(30000)) << "the probe did not end";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(probe.readAllStandardOutput().toStdString(), "Num Lock off, Caps Lock on, Scroll Lock off\n");
}

} // namespace
} // namespace sorlent::test
