#pragma once
// audio/: AudioClip (a name, a length and samples, made on first read from a synthesis recipe) and
// AudioSource, whose playing state follows the clip's length in game time through the audio
// system's AdvanceFrame, headless or not. The app's mixer reads the playing sources.
