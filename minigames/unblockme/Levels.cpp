/*
 * Holds the built-in trays as six-row letter pictures, each paired with its par, in a table built
 * on the first call and shared by reference. The pictures stay plain text here and become blocks
 * only when Puzzle::Parse reads them, so a row of the wrong length shows up there and not at
 * compile time.
 */
#include "minigames/unblockme/SlidingPuzzle.h"

namespace minigames::unblockme {

// The trays, easiest first. Each par is the solver's fewest moves (the tests hold them to it).
const std::vector<Level>& Levels() {
    // In each tray the A pair lies in the third row, as Parse demands. The first one takes 4
    // moves: K left 1, J left 2, B up 1, then A right 4 to the exit. The position in this list is
    // the level index that gets saved, so inserting or reordering trays changes which one a saved
    // index opens.
    static const std::vector<Level> levels{
        {{{".KK.JJ", ".DDDB.", "AA..B.", "G..F.I", "GCCFHI", "..EEH."}}, 4},
        {{{".HHBBD", "..FFID", "AA..IG", "EEEJJG", ".LL.C.", ".KKKC."}}, 5},
        {{{".BFF.D", ".BJ.ID", "AAJ.IK", ".GEEEK", ".GLL..", "HH.CC."}}, 6},
        {{{"II.GG.", "CCC..H", "AAJBEH", "K.JBE.", "K.FFE.", "DD...."}}, 7},
        {{{"....G.", "...BGH", "AA.BGH", ".DDIIH", ".CC.FF", "EE...."}}, 8},
        {{{".HHBGG", "..EB..", "AAEID.", "CC.ID.", "JKKK..", "J.FFF."}}, 9},
        {{{"F..J..", "FIIJBB", "AA.JHK", "..E.HK", ".GEDD.", ".G.CC."}}, 10},
        {{{".EE...", "..G.D.", "AAGFDB", "..GF.B", ".CCC.B", ".HH..."}}, 11},
        {{{".KKI..", "..DIFF", "AADE.H", ".BBE.H", "J.GGLL", "J.CC.."}}, 12},
        {{{"..GFH.", "..GFH.", "AA.F..", ".CEE.B", ".CDD.B", ".II..B"}}, 13},
        {{{"J.GGE.", "J.KIEH", "AAKI.H", ".LLDDD", "FFF.BB", ".CCC.."}}, 14},
        {{{"II....", "..LBGK", "AALBGK", "HCFJGK", "HCFJDD", "..EE.."}}, 15},
        {{{".FFF.H", "..LLBH", "AAICB.", "D.IC..", "DGG.KK", "JJEEE."}}, 16},
        {{{"..BBG.", "...CG.", "AAFCG.", ".IFC..", ".IEDD.", "..EHHH"}}, 17},
        {{{"M...GH", "M.BBGH", "AA..GL", "JDDK.L", "JFCKEE", ".FCII."}}, 18},
        {{{"CCLLBD", ".GGGBD", "AAF.BK", "HMFIIK", "HMJJ..", "...EE."}}, 19},
        {{{"L.JJ..", "L..GC.", "AAIGCH", "..IFBH", "DDDFB.", "EE..KK"}}, 19},
        {{{"...JJ.", "..FI.D", "AAFI.D", "ELFIB.", "ELCCBG", ".KKHHG"}}, 20},
        {{{"HHH.J.", "...BJI", "AACBJI", ".FCGG.", "DFE.KK", "D.E..."}}, 20},
        {{{"KK.DD.", "BBE...", "AAEG.J", "C.EG.J", "CLLF..", ".HHFII"}}, 21},
        {{{"IKKEE.", "I.H.JJ", "AAHF..", "...FBB", "CCCFD.", "..GGD."}}, 21},
        {{{"KKKC..", "HH.C.I", "AA.L.I", "EFFL.D", "E.BJJD", "..BGG."}}, 24},
        {{{"IIIE.K", "LLCEJK", "AAC.JK", "G..DHH", "GFFDB.", "....B."}}, 24},
        {{{"GHHMME", "G.JKKE", "AAJ.F.", ".II.FC", "BBB.FC", "DD.LL."}}, 25},
    };
    return levels;
}

} // namespace minigames::unblockme
