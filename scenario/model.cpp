/*
 * Defines the state that the scenario shares at global scope, from the stage read from the file to
 * the pictures and windows now on show. reset_globals puts each variable back to the value it is
 * defined with here, so one added above needs a line there too, or its old value outlives the
 * reset.
 */
#include "scenario/model.hpp"

Array1<TStage, kStageCount> Stages;
int StageNo = 0;
int BashoNo = 0;
int PlayState = 0;
std::string DataDir;
int LineNo = 0;

std::string CurBack;
std::string LastBackPath;
std::string CurChara1;
std::string CurChara2;
std::string CurChara1Mask;
std::string CurChara2Mask;
int CurChara1X = 0;
int CurChara2X = 0;
std::string CurWin1;
std::string CurWin2;
int CurWin1X = 0;
int CurWin1Y = 0;
int CurWin2X = 0;
int CurWin2Y = 0;
bool ShowChara1 = false;
bool ShowChara2 = false;
bool ShowWin1 = false;
bool ShowWin2 = false;
bool QuizPending = false;
bool CmdVisible = false;
bool FullScreen = false;
int DebugPos = 0;

void reset_globals() {
    // Empties 7 places x 3 scripts x 33 steps = 693 steps in place: a pointer to a step stays
    // valid but now finds blank fields.
    Stages = {};
    StageNo = BashoNo = PlayState = LineNo = 0;
    DataDir.clear();
    CurBack.clear();
    LastBackPath.clear();
    CurChara1.clear();
    CurChara2.clear();
    CurChara1Mask.clear();
    CurChara2Mask.clear();
    CurChara1X = CurChara2X = 0;
    CurWin1.clear();
    CurWin2.clear();
    CurWin1X = CurWin1Y = CurWin2X = CurWin2Y = 0;
    ShowChara1 = ShowChara2 = ShowWin1 = ShowWin2 = false;
    QuizPending = CmdVisible = FullScreen = false;
    DebugPos = 0;
}
