#pragma once
#include <QElapsedTimer>
#include <QtGlobal>

// Blocking sleeps, yields to the event loop and the time, in one object so that
// tests can swap in an instant clock.
class Pacing
{
public:
    virtual ~Pacing() = default;
    virtual void sleep(int milliseconds) = 0;
    virtual void yield() = 0;
    // Milliseconds on a steady clock.
    virtual qint64 now() = 0;
};

class RealPacing : public Pacing
{
public:
    RealPacing();
    void sleep(int milliseconds) override;
    void yield() override;
    qint64 now() override;

private:
    QElapsedTimer m_clock;
};
