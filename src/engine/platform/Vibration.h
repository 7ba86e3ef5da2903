#pragma once

namespace medley {

// Haptic pulses. The on/off switch belongs to the process, not to one service, so it holds
// whichever service a front-end installs; it is on when the process starts.
class Vibration {
public:
    static constexpr int kConfirmPulseMs = 20;

    virtual ~Vibration() = default;

    // Does nothing while switched off; a duration that is not positive is logged and ignored.
    void Vibrate(int ms);
    // Switching on from off gives a short confirmation pulse; switching off gives none and ends a
    // pulse still running.
    void SetEnabled(bool enabled);
    static bool enabled() { return enabled_; }

protected:
    // One pulse that the switch let through.
    virtual void Pulse(int ms) = 0;
    // Ends a pulse still running, if the device can.
    virtual void StopPulse() {}

private:
    friend class Platform;
    static bool enabled_;
};

}  // namespace medley
