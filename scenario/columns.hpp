#pragma once
// Where each field of a step stands in its five lines: the one table the
// reader cuts the fields by and the checker points its columns from.
namespace scenario {

struct StepColumn {
    const char* label;  // the field's name in the checker's words: "character 1 x"
    int step_line;      // 0..4: the line of the step
    int from;           // 1-based byte columns, inclusive
    int to;             // 0: to the end of the line
};

namespace columns {

inline constexpr StepColumn kBack{"background", 0, 5, 0};  // after "001 "
inline constexpr StepColumn kChara1{"character 1", 1, 1, 9};
inline constexpr StepColumn kChara1X{"character 1 x", 1, 11, 13};
inline constexpr StepColumn kChara2{"character 2", 1, 15, 23};
inline constexpr StepColumn kChara2X{"character 2 x", 1, 25, 27};
inline constexpr StepColumn kWin1{"picture window 1", 2, 1, 9};
inline constexpr StepColumn kWin1X{"picture window 1 x", 2, 11, 13};
inline constexpr StepColumn kWin1Y{"picture window 1 y", 2, 15, 17};
inline constexpr StepColumn kWin2{"picture window 2", 2, 19, 27};
inline constexpr StepColumn kWin2X{"picture window 2 x", 2, 29, 31};
inline constexpr StepColumn kWin2Y{"picture window 2 y", 2, 33, 35};
inline constexpr StepColumn kMessage{"message", 3, 1, 0};
inline constexpr StepColumn kFlow{"flow", 4, 1, 0};

// The number fields, in the order of the step's lines.
inline constexpr StepColumn kNumbers[] = {kChara1X, kChara2X, kWin1X, kWin1Y, kWin2X, kWin2Y};

}  // namespace columns

}  // namespace scenario
