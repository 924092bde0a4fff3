#pragma once
#include "app/form1.h"
#include "instant_pacing.h"
#include "recording_sound.h"
#include "temp_program.h"

#include <QStringList>
#include <memory>

// A board over a temporary program folder, a recording sound and an instant clock.
struct BoardFixture
{
    explicit BoardFixture(const QStringList &wordFiles = {QStringLiteral("GAT-TO.gif")}, int width = 1024,
                          int height = 768);

    BoardEnvironment environment();
    // Builds a board and runs its load sequence.
    std::unique_ptr<Form1> start();

    TempProgram program;
    RecordingSound sound;
    InstantPacing pacing;
    QStringList messages;
    QRect screen;
};
