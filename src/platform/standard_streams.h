// The three standard streams as the process found them.
#pragma once

namespace platform {

// Opens the null device in place of every closed standard stream (input,
// output, error), so that no file the run opens later can take a stream's
// place and receive console text. False when the null device cannot be
// opened. Call it before anything else is opened.
bool OpenClosedStandardStreamsOnNullDevice();

// Makes the C++ standard streams pass bytes through unchanged: no line end
// translation on a platform that has one (Windows turns LF into CR LF). On a
// Windows console, whose code page would garble a name, the streams' UTF-8
// text is shown as the characters it encodes.
void UseBinaryStandardStreams();

}  // namespace platform
