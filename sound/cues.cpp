/*
 * Plays the four effects through a WaveMixer. waves_ is filled by OpenWaves and emptied by
 * FreeWaves, and every cue does nothing while it is empty.
 */
#include "sound/cues.h"

namespace sound {

void Cues::OpenWaves() {
  if (waves_) return;
  Waves w{};
  w.land_a = mixer_.OpenWaveResource("XS");
  w.land_b = mixer_.OpenWaveResource("XS");
  w.clear = mixer_.OpenWaveResource("XD");
  w.rise = mixer_.OpenWaveResource("XR");
  // This is stored only after all four open, so when one of them throws, waves_ stays empty and
  // the cues stay silent.
  waves_ = w;
}

void Cues::FreeWaves() {
  if (!waves_) return;
  const Waves w = *waves_;
  waves_.reset();
  mixer_.FreeWave(w.rise);
  mixer_.FreeWave(w.clear);
  mixer_.FreeWave(w.land_b);
  mixer_.FreeWave(w.land_a);
}

void Cues::StartCue() {
  if (!waves_) return;
  mixer_.PlayWave(kStartChannel, waves_->rise, DropQueued | StartNow);
}

void Cues::LandCue(game::Lander block) {
  if (!waves_) return;
  const bool a = block == game::Lander::BlockA;
  const int channel = a ? kLandChannelA : kLandChannelB;
  mixer_.FlushChannel(channel, KeepMixed);
  mixer_.PlayWave(channel, a ? waves_->land_a : waves_->land_b, StartNow);
}

void Cues::ClearCue() {
  if (!waves_) return;
  // With StartNow the whole clear sound is mixed into the stretch ahead at once, so flushing with
  // KeepMixed empties the channel while the sound is still heard.
  mixer_.PlayWave(kClearChannel, waves_->clear, StartNow);
  mixer_.FlushChannel(kClearChannel, KeepMixed);
}

void Cues::RiseCue() {
  if (!waves_) return;
  mixer_.PlayWave(kRiseChannel, waves_->rise, StartNow);
}

}  // namespace sound
