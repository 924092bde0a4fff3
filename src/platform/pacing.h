#pragma once
#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

class QObject;

// Timed steps, yields to the event loop and the time, in one object so that
// tests can swap in an instant clock.
class Pacing
{
public:
    virtual ~Pacing() = default;
    virtual void yield() = 0;
    // Milliseconds on a steady clock.
    virtual qint64 now() = 0;
    // Runs a step once the time has passed, from the event loop, so that the
    // window paints and takes input meanwhile; never once the context is gone.
    virtual void after(int milliseconds, QObject *context, std::function<void()> step) = 0;
};

class RealPacing : public Pacing
{
public:
    RealPacing();
    void yield() override;
    qint64 now() override;
    void after(int milliseconds, QObject *context, std::function<void()> step) override;

private:
    QElapsedTimer m_clock;
};
