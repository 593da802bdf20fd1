// The tool's own failure sites, one fixed location for each place where a
// run can stop with an error number.
#pragma once

#include "core/failure.h"

namespace core::sites {

inline constexpr uint16_t kToolSegment = 0x0C2F;

// Detection.
inline constexpr FailureSite kMeasureOpen{kToolSegment, 0x0131};
inline constexpr FailureSite kMeasureLength{kToolSegment, 0x0150};

// Options.
inline constexpr FailureSite kCommandNumber{kToolSegment, 0x0253};
inline constexpr FailureSite kCommandToInt16{kToolSegment, 0x025E};
inline constexpr FailureSite kDialogueNumber{kToolSegment, 0x03A4};
inline constexpr FailureSite kDialogueToInt16{kToolSegment, 0x03B9};

// Recoloring pass.
inline constexpr FailureSite kOpenTable{kToolSegment, 0x04C2};
inline constexpr FailureSite kCreateTable{kToolSegment, 0x04D8};
inline constexpr FailureSite kReopenTable{kToolSegment, 0x04E9};
inline constexpr FailureSite kOpenWad{kToolSegment, 0x0507};
inline constexpr FailureSite kReadPosition{kToolSegment, 0x0566};
inline constexpr FailureSite kReadColor{kToolSegment, 0x0577};
inline constexpr FailureSite kPositionSum{kToolSegment, 0x05A0};
inline constexpr FailureSite kStoredColor{kToolSegment, 0x05B3};
inline constexpr FailureSite kColorByte{kToolSegment, 0x05D6};
inline constexpr FailureSite kWritePosition{kToolSegment, 0x0634};
inline constexpr FailureSite kWriteByte{kToolSegment, 0x0641};

}  // namespace core::sites
