/*
 * Wires the fixture's folder, screen, sound and pacing into a board's environment, then builds a
 * board over it and loads it.
 */
#include "board_fixture.h"
#include "qt_app.h"

BoardFixture::BoardFixture(const QStringList &wordFiles, int width, int height)
    : program(wordFiles), screen(0, 0, width, height)
{
    ensureApplication();
}

BoardEnvironment BoardFixture::environment()
{
    BoardEnvironment env;
    env.programFolder = program.folder();
    env.screen = screen;
    env.sound = &sound;
    env.pacing = &pacing;
    // Each critical message is kept as "title|text"; the lambda holds this, so the fixture must
    // outlive any board that may call it.
    env.showCritical = [this](const QString &title, const QString &text) { messages << title + QLatin1Char('|') + text; };
    return env;
}

std::unique_ptr<Form1> BoardFixture::start()
{
    auto board = std::make_unique<Form1>(environment());
    // A failed load gives nullptr, never a half-loaded board.
    if (!board->load())
        return nullptr;
    return board;
}
