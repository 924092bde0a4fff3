// The pause between a round's last join and its praise, the praise, the
// cards' bursts and the balloons' flight are timed steps: the board takes
// input meanwhile, and a board closed before a step never runs it.
#include "board_fixture.h"
#include "app/card_array.h"
#include "app/half_card.h"
#include "prize/prize_show.h"
#include "round/pair_rules.h"
#include "round/prize_rules.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTouchEvent>
#include <gtest/gtest.h>

namespace {
const QPoint Grip(10, 10);

// An instant clock whose timed steps wait until the test runs them.
class HeldSteps : public InstantPacing
{
public:
    struct Step
    {
        int milliseconds;
        std::function<void()> run;
    };
    QList<Step> pending;

    void after(int milliseconds, QObject *, std::function<void()> step) override
    {
        pending.append({milliseconds, std::move(step)});
    }
    void runPending()
    {
        const QList<Step> due = std::exchange(pending, {});
        for (const Step &step : due) {
            sleep(step.milliseconds);
            step.run();
        }
    }
};

// Queued sounds that take time: the praise and the pop, each as long as given.
class TimedSound : public RecordingSound
{
public:
    static constexpr int Word = 1234;
    static constexpr int Pop = 67;

    int queueFile(const QString &path, SoundKind kind, bool wait) override
    {
        RecordingSound::queueFile(path, kind, wait);
        return wait ? Word : 0;
    }
    int queueMemory(const QByteArray &wav, SoundKind kind, bool wait) override
    {
        RecordingSound::queueMemory(wav, kind, wait);
        return wait ? Pop : 0;
    }
};

QPointingDevice *touchScreen()
{
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

struct PraisePause : ::testing::Test
{
    // A board whose one dealt pair has just been joined: the round has ended.
    void SetUp() override
    {
        fixture.program.writeIni("[Opzioni]\nFirst=0\n");
        fixture.program.addWordFile(QStringLiteral("COMPLIMENTI.WAV"));
        BoardEnvironment env = fixture.environment();
        env.pacing = &steps;
        env.sound = &sound;
        board = std::make_unique<Form1>(env);
        ASSERT_TRUE(board->load());
        board->Combo1->setCurrentIndex(board->Combo1->findText(QStringLiteral("1")));
        QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
        settle();
        ASSERT_EQ(board->round().pairsLeft(), 1);
        place(leftHalfOf(0), QPoint(100, 400));
        place(rightHalfOf(0), QPoint(165, 400));
        board->Unisci(rightHalfOf(0));
        ASSERT_EQ(board->round().pairsLeft(), 0);
    }

    // Every pending step run, and those they ask for.
    void settle()
    {
        while (!steps.pending.isEmpty())
            steps.runPending();
    }

    void place(int index, QPoint at)
    {
        board->round().moveTo(index, at);
        board->Picture1->at(index)->move(at);
    }

    int praises() const
    {
        int n = 0;
        for (const auto &p : sound.played)
            n += QFileInfo(p.path).fileName() == QLatin1String("COMPLIMENTI.WAV");
        return n;
    }

    BoardFixture fixture;
    TimedSound sound;
    HeldSteps steps;
    std::unique_ptr<Form1> board;
};

TEST_F(PraisePause, TheBoardTakesInputDuringThePauseAndPraisesOnceAfterIt)
{
    ASSERT_EQ(steps.pending.size(), 1);
    EXPECT_EQ(steps.pending.first().milliseconds, 1000);
    EXPECT_EQ(praises(), 0) << "praised before the pause";
    EXPECT_FALSE(board->Command1->isEnabled()) << "a deal could start under the show";

    // A finger drags the joined card during the pause, and it follows.
    auto press = QTest::touchEvent(board.get(), touchScreen());
    press.press(0, QPoint(100, 400) + Grip).commit();
    auto move = QTest::touchEvent(board.get(), touchScreen());
    move.move(0, QPoint(300, 450) + Grip).commit();
    EXPECT_EQ(board->Picture1->at(leftHalfOf(0))->pos(), QPoint(300, 450));
    auto lift = QTest::touchEvent(board.get(), touchScreen());
    lift.release(0, QPoint(300, 450) + Grip).commit();

    // The pause, then the praise heard; the show of the template alone follows.
    QList<int> waits;
    while (!steps.pending.isEmpty()) {
        waits << steps.pending.first().milliseconds;
        EXPECT_EQ(steps.pending.size(), 1);
        steps.runPending();
    }
    EXPECT_EQ(waits, (QList<int>{1000, TimedSound::Word}));
    EXPECT_EQ(praises(), 1);
    EXPECT_TRUE(board->Command1->isEnabled()) << "the toolbar stayed locked after the show";
    board->close();
}

TEST_F(PraisePause, TheNextCardBurstsAStepAfterThePopAndPauseOfTheOneBefore)
{
    for (const bool closed : {false, true}) {
        settle();
        QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
        settle();
        ASSERT_TRUE(board->round().contains(leftHalfOf(0)) && board->round().contains(rightHalfOf(0)));
        board->prizeShow().StartPrizeShow();
        const qsizetype sounds = sound.played.size();
        ASSERT_EQ(steps.pending.size(), 1) << closed;
        // Pair 0's left half is the template, which bursts last: a show of two cards.
        EXPECT_EQ(steps.pending.first().milliseconds, TimedSound::Pop + Prize::popPause(2)) << closed;
        EXPECT_FALSE(board->Command1->isEnabled()) << closed;
        if (closed) {
            board->close();
            steps.runPending();
            EXPECT_EQ(sound.played.size(), sounds) << "the template burst on a closed board";
            EXPECT_TRUE(steps.pending.isEmpty());
            continue;
        }
        steps.runPending();
        EXPECT_TRUE(steps.pending.isEmpty()) << "without balloons the show ends with its cards";
        // The template's pop, not waited for.
        ASSERT_EQ(sound.played.size(), sounds + 1);
        EXPECT_FALSE(sound.played.constLast().wait);
        EXPECT_TRUE(board->Picture1->at(0)->isHidden());
        EXPECT_TRUE(board->Command1->isEnabled());
    }
}

TEST_F(PraisePause, ADealEndsAStepAfterItsLastPopAndTakesInputMeanwhile)
{
    settle();
    for (const bool closed : {false, true}) {
        QTest::mouseClick(board->Command1, Qt::LeftButton, {}, QPoint(37, 12));
        ASSERT_EQ(steps.pending.size(), 1) << closed;
        EXPECT_EQ(steps.pending.first().milliseconds, TimedSound::Pop) << closed;
        EXPECT_EQ(board->Command1->text(), QStringLiteral("Ferma")) << closed;
        // A finger drags the dealt half while its pop plays.
        const QPoint from = board->round().rect(rightHalfOf(0)).topLeft();
        QTest::touchEvent(board.get(), touchScreen()).press(0, from + Grip).commit();
        QTest::touchEvent(board.get(), touchScreen()).move(0, QPoint(500, 500) + Grip).commit();
        EXPECT_EQ(board->Picture1->at(rightHalfOf(0))->pos(), QPoint(500, 500)) << closed;
        QTest::touchEvent(board.get(), touchScreen()).release(0, QPoint(500, 500) + Grip).commit();
        if (closed) {
            fixture.program.writeIni("[Opzioni]\nFirst=0\n");
            board->close();
        }
        settle();
        if (closed) {
            EXPECT_TRUE(fixture.program.readIni().contains("Talk=")) << "settings not written";
            continue;
        }
        EXPECT_EQ(board->Command1->text(), QStringLiteral("Avvia"));
        EXPECT_EQ(board->round().pairsLeft(), 1);
        EXPECT_EQ(board->round().rect(rightHalfOf(0)).topLeft(), QPoint(500, 500));
    }
}

TEST_F(PraisePause, TheFlightsFramesAreStepsThatABoardClosedMeanwhileNeverRuns)
{
    while (!steps.pending.isEmpty())
        steps.runPending();
    for (const bool closed : {false, true}) {
        // 20 / 4: five frames drawn, then one empty frame.
        board->flight().assign({Balloon{0, QRect(100, 20, 30, 30), true, -4}});
        board->beginShow();
        board->prizeShow().AnimateBalloons();
        ASSERT_EQ(steps.pending.size(), 1) << closed;
        EXPECT_EQ(steps.pending.first().milliseconds, 50) << closed;
        const QRgb showing = board->surface().image().pixel(500, 0);
        EXPECT_NE(showing, 0xFFFFFFFFu) << "the first frame was not drawn at once";
        if (closed)
            board->close();
        int frames = 0;
        for (; !steps.pending.isEmpty() && frames < 10; ++frames)
            steps.runPending();
        EXPECT_EQ(frames, closed ? 1 : 6);
        // The board's gradient back at the flight's end; untouched on a closed board.
        EXPECT_EQ(board->surface().image().pixel(500, 0), closed ? showing : 0xFFFFFFFFu) << closed;
        EXPECT_FALSE(board->flight().flying()) << closed;
    }
}

TEST(RealPacingSteps, RunFromTheEventLoopAndNeverOnceTheirContextIsGone)
{
    RealPacing pacing;
    auto context = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    int ran = 0;
    int ranGone = 0;
    pacing.after(1, context.get(), [&] { ++ran; });
    pacing.after(1, gone.get(), [&] { ++ranGone; });
    EXPECT_EQ(ran, 0) << "the step ran before the event loop";
    gone.reset();
    QTest::qWait(50);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranGone, 0);
}
} // namespace
