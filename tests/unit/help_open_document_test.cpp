/*
 * Tests how documentUrl turns a target string into a URL and how OpenDocument passes it to a
 * DocumentHandlers pair: open takes the URL and a Done callback told whether opening worked, and
 * reportFailure gets the calling widget. Recorder supplies both handlers and records each call, so
 * results can be checked as soon as OpenDocument returns. systemDocumentHandlers gives the real
 * handlers, a message box for failures and an external opener program run as a child process;
 * those opener cases wait on the event loop with QTest::qWaitFor, because the opener's result
 * arrives later.
 */
#include "help/open_document.h"
#include "qt_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// opens decides what every open reports; opened collects each URL asked for and failures each
// parent passed to reportFailure.
struct Recorder
{
    bool opens = true;
    QList<QUrl> opened;
    QList<QWidget *> failures;

    DocumentHandlers handlers()
    {
        // done is called before open returns, so OpenDocument has finished reacting by the time
        // the test checks.
        return {[this](const QUrl &url, const DocumentHandlers::Done &done) {
                    opened.append(url);
                    done(opens);
                },
                [this](QWidget *parent) { failures.append(parent); }};
    }
};

struct UrlCase
{
    const char *target;
    const char *encoded;
};

void PrintTo(const UrlCase &c, std::ostream *out)
{
    *out << c.target;
}

class DocumentUrlTable : public ::testing::TestWithParam<UrlCase> {};

// Spaces become %20 and bare paths get the file scheme, as the table below shows.
TEST_P(DocumentUrlTable, KeepsAddressesAndMakesPathsLocalFiles)
{
    const QUrl url = documentUrl(QString::fromUtf8(GetParam().target));
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.toEncoded(), QByteArray(GetParam().encoded));
}

// Targets hold characters not allowed in test names, so cases are named Target0 to Target3 by
// index.
INSTANTIATE_TEST_SUITE_P(
    Targets, DocumentUrlTable,
    ::testing::Values(UrlCase{"mailto:a@example.org?Subject=Programma Bolmarindo",
                              "mailto:a@example.org?Subject=Programma%20Bolmarindo"},
                      UrlCase{"https://www.example.org/", "https://www.example.org/"},
                      UrlCase{"/tmp/GAT-TO.gif", "file:///tmp/GAT-TO.gif"},
                      UrlCase{"/tmp/due parole.gif", "file:///tmp/due%20parole.gif"}),
    [](const auto &info) { return "Target" + std::to_string(info.index); });

TEST(DocumentUrl, RelativePathBecomesAnAbsoluteFile)
{
    const QUrl url = documentUrl(QStringLiteral("Parole/GAT-TO.gif"));
    EXPECT_TRUE(url.isLocalFile());
    // A relative path is resolved against the current directory.
    EXPECT_EQ(url.toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("Parole/GAT-TO.gif")));
}

TEST(OpenDocument, HandsTheAddressToTheSystemAndReportsNothingOnSuccess)
{
    ensureApplication();
    Recorder recorder;
    OpenDocument(QStringLiteral("https://www.example.org/"), nullptr, recorder.handlers());
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.first(), QUrl(QStringLiteral("https://www.example.org/")));
    EXPECT_TRUE(recorder.failures.isEmpty());
}

TEST(OpenDocument, FailureIsReportedOnceOverTheCaller)
{
    ensureApplication();
    Recorder recorder;
    recorder.opens = false;
    // The caller lives on the stack; the check is that its address reaches reportFailure
    // unchanged.
    QWidget caller;
    OpenDocument(QStringLiteral("mailto:a@example.org"), &caller, recorder.handlers());
    EXPECT_EQ(recorder.opened.size(), 1);
    ASSERT_EQ(recorder.failures.size(), 1);
    EXPECT_EQ(recorder.failures.first(), &caller);
}

TEST(OpenDocument, FailureBoxHasNoIconAnOkButtonAndTheProgramTitle)
{
    ensureApplication();
    QWidget caller;
    const auto box = makeOpenFailureBox(&caller);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Bolmarindo"));
    EXPECT_EQ(box->text(), QStringLiteral("Impossibile eseguire l'operazione richiesta."));
    // The box is parented to the calling widget.
    EXPECT_EQ(box->parentWidget(), &caller);
}

// The system's reporter shows its box modally; the box is answered as it appears.
TEST(OpenDocument, SystemReporterShowsOneBoxThatOkCloses)
{
    ensureApplication();
    DocumentHandlers handlers = systemDocumentHandlers();
    // Only open is replaced, with one that always fails; the system's reportFailure is kept so its
    // real box appears.
    handlers.open = [](const QUrl &, const DocumentHandlers::Done &done) { done(false); };
    QStringList shown;
    // A zero-delay timer fires once an event loop runs, here inside the modal box's own loop, so
    // it can find the box and click Ok.
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown.append(box->text());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    OpenDocument(QStringLiteral("https://www.example.org/"), nullptr, handlers);
    // Exactly one box was shown, with the failure text.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Impossibile eseguire l'operazione richiesta.")});
    // After Ok no modal widget is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Real openers run as child processes: the address is their last argument and
// their exit status decides whether the user hears of a failure.
struct OpenerCase
{
    const char *name;
    const char *script; // run by /bin/sh; a missing program when null
    bool fails;
};

void PrintTo(const OpenerCase &c, std::ostream *out)
{
    *out << c.name;
}

class OpenerTable : public ::testing::TestWithParam<OpenerCase> {};

TEST_P(OpenerTable, OnlyAnOpenerThatExitsWithZeroOpens)
{
    ensureApplication();
    QTemporaryDir dir;
    const OpenerCase &c = GetParam();
    // With a script, /bin/sh -c runs it with dir.path() as $0; without one, the program is a path
    // in the fresh temporary directory that does not exist.
    const DocumentOpener opener = c.script
        ? DocumentOpener{QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(c.script), dir.path()}}
        : DocumentOpener{dir.filePath(QStringLiteral("no-such-opener")), {}};
    DocumentHandlers handlers = systemDocumentHandlers(opener);
    bool ended = false;
    // The real open is captured by value so the wrapper calls it rather than itself, and ended is
    // set when the opener reports, whatever the result.
    handlers.open = [open = handlers.open, &ended](const QUrl &url, const DocumentHandlers::Done &done) {
        open(url, [done, &ended](bool opened) {
            ended = true;
            done(opened);
        });
    };
    int failures = 0;
    // Failures are counted instead of shown in a box.
    handlers.reportFailure = [&failures](QWidget *) { ++failures; };
    OpenDocument(QStringLiteral("mailto:a@example.org?Subject=Programma Bolmarindo"), nullptr, handlers);
    // qWaitFor keeps processing events until ended is set, giving up after 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&ended] { return ended; }, 30000));
    EXPECT_EQ(failures, c.fails ? 1 : 0);
    // Nothing more arrives once the opener has ended.
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, c.fails ? 1 : 0);
}

// Only exit status 0 counts as opened; status 1, status 3, the shell killing itself with SIGKILL
// and a program that cannot start all fail.
INSTANTIATE_TEST_SUITE_P(
    OpenDocument, OpenerTable,
    ::testing::Values(OpenerCase{"ExitStatusZero", "exit 0", false},
                      OpenerCase{"ExitStatusOne", "exit 1", true},
                      OpenerCase{"NoApplicationForTheAddress", "exit 3", true},
                      OpenerCase{"KilledBySignal", "kill -KILL $$", true},
                      OpenerCase{"ProgramMissing", nullptr, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OpenDocument, TheOpenerGetsTheEncodedAddressAsItsLastArgument)
{
    ensureApplication();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("argument"));
    // The script writes its $1 into the file named by $0, which is out, so the file holds the
    // argument appended after out.
    const DocumentOpener opener{QStringLiteral("/bin/sh"),
                                {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\" > \"$0\""), out}};
    bool ended = false;
    runOpener(opener, documentUrl(QStringLiteral("mailto:a@example.org?Subject=Programma Bolmarindo")),
              [&ended](bool opened) {
                  EXPECT_TRUE(opened);
                  ended = true;
              });
    ASSERT_TRUE(QTest::qWaitFor([&ended] { return ended; }, 30000));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The space in the subject arrives percent-encoded.
    EXPECT_EQ(file.readAll(), QByteArray("mailto:a@example.org?Subject=Programma%20Bolmarindo"));
}

// The game goes on while the opener runs: the failure is reported only after
// it has ended, which here waits for a file the test makes afterwards.
TEST(OpenDocument, TheGameDoesNotWaitForTheOpener)
{
    ensureApplication();
    QTemporaryDir dir;
    const QString flag = dir.filePath(QStringLiteral("go"));
    // Bounded, so that a blocking call would fail the test instead of hanging it.
    const char *script = "for i in $(seq 600); do [ -e \"$0\" ] && exit 4; sleep 0.05; done; exit 9";
    DocumentHandlers handlers =
        systemDocumentHandlers({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(script), flag}});
    int failures = 0;
    handlers.reportFailure = [&failures](QWidget *) { ++failures; };
    OpenDocument(QStringLiteral("https://www.example.org/"), nullptr, handlers);
    // OpenDocument has returned while the script is still waiting, so nothing has been reported
    // yet.
    EXPECT_EQ(failures, 0);
    // Creating the flag file lets the script end with status 4.
    QFile(flag).open(QIODevice::WriteOnly);
    // The 60-second bound is longer than the script's own loop, so the script ends either way.
    ASSERT_TRUE(QTest::qWaitFor([&failures] { return failures > 0; }, 60000));
    EXPECT_EQ(failures, 1);
}
}
