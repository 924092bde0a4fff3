#include "help/open_document.h"
#include "qt_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
struct Recorder
{
    bool opens = true;
    QList<QUrl> opened;
    QList<QWidget *> failures;

    DocumentHandlers handlers()
    {
        return {[this](const QUrl &url) { opened.append(url); return opens; },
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

TEST_P(DocumentUrlTable, KeepsAddressesAndMakesPathsLocalFiles)
{
    const QUrl url = documentUrl(QString::fromUtf8(GetParam().target));
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.toEncoded(), QByteArray(GetParam().encoded));
}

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
    EXPECT_EQ(box->parentWidget(), &caller);
}

// The system's reporter shows its box modally; the box is answered as it appears.
TEST(OpenDocument, SystemReporterShowsOneBoxThatOkCloses)
{
    ensureApplication();
    DocumentHandlers handlers = systemDocumentHandlers();
    handlers.open = [](const QUrl &) { return false; };
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown.append(box->text());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    OpenDocument(QStringLiteral("https://www.example.org/"), nullptr, handlers);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Impossibile eseguire l'operazione richiesta.")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
}
