// Runs under the open watcher (open_watch.cpp, preloaded by ctest): a name from
// outside the program that is an HTML image tag (a lesson's name in a lesson
// file, the lesson file's own name, a lesson folder, the program's folder) is
// shown as it is spelt in every window that shows it, and the picture the tag
// names is never opened.
#include "board_fixture.h"
#include "lesson_archives.h"
#include "modal_driver.h"
#include "open_log.h"
#include "qt_app.h"
#include "recording_sound.h"
#include "temp_program.h"
#include "platform/data_locations.h"
#include "platform/plain_text.h"
#include "teacher/collection_window.h"
#include "teacher/lesson_import_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The picture the hostile names point at, and the log of what was opened.
class Watched : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_outside.isValid());
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(picture()));
        m_log.watch();
    }

    QString picture() const { return m_outside.filePath(QStringLiteral("outside.png")); }
    // An image tag naming the picture, with its slashes as character references, so that it is a file name too.
    QString tag() const
    {
        return QStringLiteral("<img src=\"%1\">").arg(QString(picture()).replace(u'/', QStringLiteral("&#47;")));
    }
    void clearLog() const { m_log.clear(); }
    bool pictureOpened() const
    {
        const QStringList opened = m_log.opened();
        return std::any_of(opened.cbegin(), opened.cend(),
                           [this](const QString &name) { return name.contains(m_outside.path()); });
    }

private:
    QTemporaryDir m_outside;
    OpenLog m_log;
};

Watched *const watched = static_cast<Watched *>(::testing::AddGlobalTestEnvironment(new Watched));

// Paints the window as the screen would show it: rich text would load its images here.
void paint(QWidget *window)
{
    window->adjustSize();
    EXPECT_FALSE(window->grab().isNull());
}

// Every label of the window that shows the tag shows it as it is spelt.
void expectTagSpelt(QWidget *window, const QString &tag)
{
    int showing = 0;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->text().contains(tag)) {
            ++showing;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << qPrintable(label->objectName());
        }
    EXPECT_GT(showing, 0) << "no label shows the name";
}

class PlainNames : public ::testing::Test
{
protected:
    void SetUp() override { watched->clearLog(); }
    void TearDown() override { EXPECT_FALSE(watched->pictureOpened()) << "a name's image tag was followed"; }

    QTemporaryDir files;
};

TEST_F(PlainNames, TheImportDialogAndTheImportedLessonShowTheLessonsNameAsSpelt)
{
    TempProgram program({QStringLiteral("GAT-TO.gif")});
    const QString path = files.filePath(QStringLiteral("Animali.bolmarindo"));
    std::vector<LessonArchives::Entry> entries{LessonArchives::Entry{"A-PE.gif", LessonArchives::picture()}};
    entries.push_back(LessonArchives::manifest({LessonArchives::listed(QStringLiteral("A-PE.gif"),
                                                                        LessonArchives::picture())},
                                               watched->tag()));
    ASSERT_TRUE(LessonArchives::write(path, entries));
    RecordingSound sound;
    CollectionWindow window(dataBesideProgram(program.folder()), sound);
    window.show();
    QString heading;
    whenShown<LessonImportDialog>([&](LessonImportDialog *dialog) {
        heading = child<QLabel>(dialog, "importHeading")->text();
        paint(dialog);
        expectTagSpelt(dialog, watched->tag());
        child<QPushButton>(dialog, "importButton")->click();
    });
    window.openLessonFile(path);
    EXPECT_TRUE(heading.contains(watched->tag())) << qPrintable(heading);

    const QStringList lessons = QDir(program.parole()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(lessons.size(), 1);
    ASSERT_TRUE(lessons.first().contains(watched->tag())) << qPrintable(lessons.first());
    window.showLesson(lessons.first());
    paint(&window);
    expectTagSpelt(&window, watched->tag());
}

TEST_F(PlainNames, TheRefusalOfAFileNamedWithATagSpellsItsName)
{
    TempProgram program({QStringLiteral("GAT-TO.gif")});
    const QString path = files.filePath(QStringLiteral("lezione%1.bolmarindo").arg(watched->tag()));
    ASSERT_TRUE(LessonArchives::writeBytes(path, "not a lesson file at all"));
    RecordingSound sound;
    CollectionWindow window(dataBesideProgram(program.folder()), sound);
    window.show();
    QString refusal;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        refusal = box->text();
        paint(box);
        expectTagSpelt(box, watched->tag());
        box->accept();
    });
    window.openLessonFile(path);
    EXPECT_TRUE(refusal.contains(watched->tag())) << qPrintable(refusal);
}

TEST_F(PlainNames, TheQuestionsAskingForANameOrALessonSpellTheNameTheyShow)
{
    const QString label = QStringLiteral("Dove spostare la parola %1:").arg(watched->tag());
    const auto answer = [&label](QInputDialog *dialog) {
        paint(dialog);
        expectTagSpelt(dialog, label);
        dialog->accept();
    };
    whenShown<QInputDialog>(answer);
    EXPECT_EQ(plainItemChoice(nullptr, QStringLiteral("Sposta"), label, {watched->tag()}), watched->tag());
    whenShown<QInputDialog>(answer);
    EXPECT_EQ(plainTextInput(nullptr, QStringLiteral("Rinomina"), label, watched->tag()), watched->tag());
}

TEST_F(PlainNames, TheGamesStartUpMessageSpellsTheFolderItNames)
{
    BoardFixture fixture;
    const QString folder = QDir(fixture.program.folder()).filePath(watched->tag());
    ASSERT_TRUE(QDir().mkpath(folder));
    BoardEnvironment env = fixture.environment();
    env.programFolder = folder;
    env.showCritical = nullptr;
    QString message;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        message = box->text();
        paint(box);
        expectTagSpelt(box, watched->tag());
        box->accept();
    });
    Form1 board(env);
    EXPECT_FALSE(board.load());
    EXPECT_TRUE(message.contains(watched->tag())) << qPrintable(message);
}

TEST_F(PlainNames, TheLessonDropDownSpellsALessonFolder)
{
    BoardFixture fixture;
    const QString lesson = QDir(fixture.program.parole()).filePath(watched->tag());
    ASSERT_TRUE(QDir().mkpath(lesson));
    ASSERT_TRUE(LessonArchives::writeBytes(QDir(lesson).filePath(QStringLiteral("CA-NE.gif")), TempProgram::tinyGif()));
    auto board = fixture.start();
    ASSERT_NE(board, nullptr);
    board->show();
    EXPECT_FALSE(board->grab().isNull());
    EXPECT_GE(board->Combo2->findText(watched->tag()), 0);
}
} // namespace
