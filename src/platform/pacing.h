#pragma once

// Blocking sleeps and yields to the event loop, in one object so that tests can
// swap in an instant clock.
class Pacing
{
public:
    virtual ~Pacing() = default;
    virtual void sleep(int milliseconds) = 0;
    virtual void yield() = 0;
};

class RealPacing : public Pacing
{
public:
    void sleep(int milliseconds) override;
    void yield() override;
};
