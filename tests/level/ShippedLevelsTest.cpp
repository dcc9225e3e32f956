#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "camera/CameraFollow.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "dialogue/DialogManager.h"
#include "dialogue/DialogUITrigger.h"
#include "level/LevelBot.h"
#include "level/ScrollItem.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

// A way through each shipped level that takes its three scrolls and beats the enemies
// on the way (LevelBot.h has the words). Waiting words keep a route working when the hero's tuning moves a
// little.
struct Route {
    int level;
    const char* words;
    float seconds;        // of play, at most
    int enemiesLeft = 0;  // living at the finish: the ones the route leaves alone
};

const Route kRoutes[] = {
    // The tutorial picture before the first pit, closed with Enter. Over the hill, a jump for the scroll over
    // the first pit; up the block and the boards
    // for the second; up the staircase to the high board for the third, then the plateau.
    // The final plateau's sword walker, three swings from where it waits at its patrol's end.
    {1,
     "R T #20 N #2 n x>39.9 J #30 j g x>56.3 J #22 j #1 J #10 j g L J #22 j #1 J #10 j g x<54.6 J #20 j g "
     "x<47.3 R g "
     "x>52.5 g x>56.3 J #22 j #1 J #10 j g x>62.2 J #24 j #1 J g j x>72.6 J #30 j g x>82.5 J #20 j g "
     "x>87.2 J #20 j g x>91 J #22 j #1 J #10 j g x>97.5 g J #20 j g x>101 J #20 j g x>105.4 S M #2 m #30 M "
     "#2 m #30 M #2 m #30 R",
     60},
    // The wall tutorial picture, closed with Enter. Wall climbs: the first wall, the pillar with a scroll,
    // the tall cliff, the pit with a
    // wall behind it, the last cliff.
    // The sword walker between the cliffs, met standing: it comes within the blade's reach.
    {2,
     "R T #20 N #2 n x>12 J #20 j w #10 J #20 j g x>21.5 J #20 j w #10 J #20 j g x>38.5 J #20 j w #10 J #20 "
     "j w #10 J "
     "#20 j w #10 J #20 j g x>46.3 J #15 j g x>53 S #95 M #2 m #30 M #2 m #30 M #2 m #30 R x>61.2 J w #10 "
     "j J #20 j w #10 J #20 j w #10 J #20 j g x>86.5 J #20 j w #10 J #20 j w #10 J #20 j w #10 J #20 j g",
     60},
    // The dash tutorial picture, closed with Enter. A double jump and a dash over the first pit, the crate
    // step, the crate stack, a dash
    // through the crates of the low corridor, a dash over the long pit.
    // Down from the crate stack, one dart for the bomber before it runs up and blows.
    {3,
     "R T #20 N #2 n x>13.2 J #22 j #1 J #12 D j g x>27.2 J #4 j g J #22 j #1 J #10 j g x>37.5 J #20 j g J "
     "#20 j g x>45 "
     "g x>47.6 g S K #2 k #20 R x>54.3 D g x>70.2 J #22 D j g",
     40},
    // The first key from its board (and the scroll above it), the gate, the first switch,
    // the spring to the second key, the second gate and switch, the spring to the last scroll.
    // The archer before the second switch, two swings once under its shots.
    {4,
     "R x>8.6 J #22 j #1 J #10 j g x>10.8 J #20 j g x>42.3 J #20 j y>8.9 g x>48.5 J #20 j g x>63.2 S M #2 "
     "m #30 M #2 m #30 R x>77.3 J #20 j y>8.9 g",
     50},
    // Everything once: blocks, slopes, the boards, a pit, the cliff and the magnet, the dash
    // over the long pit, the speed boot, a stop and a hop onto the crate, the key, the gate,
    // the switch, the spring, the dark cave; the portal past the ice column.
    // On the cliff above the long pit the flyer comes to the hero and is cut down; the
    // swimmer stays in the pit's water.
    {5,
     "R x>8.9 J #20 j g x>11 J #20 j g x>29 J #22 j #1 J #10 j g J #22 j #1 J #10 j g L J #22 j #1 J #10 j "
     "g R x>33.5 g x>44.8 J #30 j g x>54.5 J #20 j w #10 J #20 j w #10 J #20 j g x>65.5 S #100 M #2 m #30 "
     "M #2 m #30 M #2 m #30 R x>66.6 J #20 D j g x>83 S #20 R J #4 j g J #22 j #1 J #10 j g x>112.5 S #20 "
     "J #4 R #4 S j y>6 R y>9 g",
     80, 1},
    // The ferry over the first pit (scroll 1 on the ride), the lift up the cliff and a
    // double jump to the board with scroll 2, down the crumbling stones, a hop over the
    // rope bridge for scroll 3, the climbing ferry to the plateau.
    // The thrower on the plateau, two swings at the end of its patrol.
    {6,
     "R x>17.2 S x>24.3 R x>37.3 S y>8.9 R x>43.3 J #22 j #1 J #10 j g x>48.5 g x>50.6 J #12 j g x>54 J "
     "#10 j g x>58 J #10 j g x>62 J #10 j g x>78.6 J #8 j g x>96.3 S y>7.9 R x>114.8 S M #2 m #30 M #2 m "
     "#30 R",
     60},
    // Over the platforms that come and go (scroll 1 on the middle one), the lever and its
    // lift, a ride down on the spiked block (scroll 2), a wait while the second spiked block
    // drops ahead, the spring, the pulley down to the alcove with scroll 3.
    // The summoner's minion first, then the summoner itself, four swings.
    {7,
     "R x>13.4 R x>21 g x>34.6 S L #2 S M #2 m y>8.9 R x>60 S #40 R #20 S g R x>73.3 S #100 R x>81 J #20 j "
     "y>8.9 g x>101.3 S y<4.1 L x<98.8 R x>100.5 S M #2 m #25 R x>106.3 S M #2 m #30 M #2 m #30 M #2 m #30 "
     "M #2 m #30 R",
     70},
    // Lasers and stones: over the thorn bush and the thorn pit (scroll 1), a double jump over
    // the laser fence, onto the board under the bouncing beam (scroll 2) and off it; a stop
    // while the spear row rises, a double jump over it; over the second bush; a stop while
    // the boulder drops, a hop over it; a hop over each fallen stalactite; onto the board
    // over the lava (scroll 3).
    // The sword walker on the flat before the spear row.
    {8,
     "R x>8.6 J #22 j #1 J #22 j g x>17.4 J #30 j g x>28.2 J #22 j #1 J #22 j g x>43.5 J #22 j #1 J #22 j "
     "g x>57.2 S M #2 m #30 M #2 m #30 M #2 m #30 R x>64 S #90 R x>64.9 J #22 j #1 J #22 j g x>71.2 J #30 "
     "j g x>76.8 S #90 R x>78.3 J #30 j g x>83.4 J #30 j g x>87.4 J #30 j g x>93.9 J #22 j #1 J #22 j g",
     70},
    // The night crossing: standing still on the ferry under the laser ceiling (scroll 1 on
    // the ride), a hop over the archer's first arrow and two swings at it, hops along the
    // crumbling stones over the thorns, the lift to the cliff, a stop while the spears rise
    // and a double jump over them (scroll 2); past the checkpoint a wait for the sword
    // walker to come back, a step up to it and three swings; the pulley down, a hop over
    // each fallen stalactite, a walk over the platforms that come and go above the lava;
    // the lever's lift to the high ledge, a double jump over its laser fence and its thorn
    // bush (scroll 3), down and over the last bush; the masked beast's lesser kin wakes
    // before the flag: the hero waits out its entrance and walks past it.
    {9,
     "R x>14.6 S x>23.5 R x>26.2 J #15 j g x>30 S M #2 m #30 M #2 m #30 R x>31.3 J #15 j g x>35.2 J #22 "
     "j #1 J #10 j g x>39.2 J #22 j g x>43.2 J #15 j g x>49.8 S y>8.9 R x>55.3 S #90 R x>56.2 J #22 j #1 "
     "J #22 j g x>63.3 S #270 R x>64 S M #2 m #30 M #2 m #30 M #2 m #30 R x>71.2 S y<4.1 R x>81.4 J #30 "
     "j g x>85.4 J #30 j g x>104.4 S L #2 S M #2 m y>8.9 R x>109.2 J #22 j #1 J #22 j g x>113.6 J #22 j "
     "#1 J #22 j g x>119.5 g x>121.6 J #22 j #1 J #22 j g x>127.4 #200 S #2 R",
     80},
    // The boss arena: a hop for scroll 1, a double jump onto the board (scroll 2), up the
    // stone step and a double jump from it (scroll 3), through the gate to the trigger; then
    // the beast's four lines, each let go with Enter, and the fight, sword in hand at the beast's side.
    {10,
     "R x>6.2 J #20 j g x>11.3 J #22 j #1 J #10 j g x>17.6 J #20 j g x>19.4 J #22 j #1 J #10 j g x>32.5 S Q "
     "#40 N #2 n #40 N #2 n #40 N #2 n #40 N #2 n B",
     120},
    // World 2's last normal level: the sword walker met standing, a hop for scroll 1, the
    // pool ferry over the swimmer (left in its water), up the step to the archer, a double
    // jump over the thorns, a run at the thrower, darts for the bomber, the lava ferry and
    // the lift to the cliff, where the flyer comes down to the blade and a hop takes scroll
    // 2; a double jump over the thorn bush for scroll 3, the summoner's minion, then the
    // summoner.
    {19,
     "R x>11 S #350 M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 R x>19.6 J #20 j g x>22.2 J #20 j g "
     "x>26.5 S x>35.5 R x>47.6 J #20 j g x>56.3 S M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 R x>61.5 g "
     "x>64 J #22 j #1 J #10 j g x>71.9 S M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 R x>79 S K #2 k #20 "
     "K #2 k #20 K #2 k #20 K #2 k #40 R x>91.6 S x>96.6 R x>100.3 S y>8.9 R x>106 S #230 M #2 m #30 M "
     "#2 m #30 M #2 m #30 M #2 m #30 R x>108.9 J #12 j g x>123.9 J #22 j #1 J #10 j g x>128.8 S M #2 m "
     "#30 M #2 m #30 R x>130.5 S M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 R",
     90, 1},
    // The ambush: a hop for scroll 1, a swing at the chest, the lurker the trap shows
    // struck from behind at its patrol's end, a double jump onto the board (scroll 2); in
    // the ambush area the hero stands and swings while wave 1 walks into the blade, then
    // steps up to wave 2; through the gate with the key, double jumps over the spikes
    // (scroll 3 over the first).
    {11,
     "R x>12 J #30 j g x>17.6 S M #2 m #30 R x>36.3 S M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 R "
     "x>42.6 J #22 j #1 J #22 j g x>57 S #150 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M "
     "#2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 "
     "M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m "
     "#20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 R x>65.3 S M #2 "
     "m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 R x>84.55 J "
     "#22 j #1 J #22 j g x>90.55 J #22 j #1 J #22 j g",
     90},
    // Reading the patrols: the slime under the board struck as it turns back, a double jump
    // for scroll 1; behind the stone until the shooter walks away, then two swings from
    // behind; over the gap, the snail struck twice (the second in its shell) and up the step
    // for scroll 2; a jump and a swing in the air for the bird coming down; the second slime;
    // after the checkpoint the second shooter caught from behind, scroll 3 on the board, the
    // second bird struck from the board, the second snail below it.
    {12,
     "R x>16.4 S M #2 m #30 R x>19.4 S J #22 j #1 J #10 j g R x>27.5 S #205 R x>28.2 J #20 j g x>41.4 S "
     "M #2 m #28 M #2 m #30 R x>51.6 J #30 j g R x>60.8 S M #2 m #28 M #2 m #30 R x>63 J #30 j g R x>80 "
     "S #10 J #8 M #2 m #10 j g #20 R x>88.3 S M #2 m #30 R x>100 S #170 R x>102.6 J #30 j g x>112.3 S M "
     "#2 m #28 M #2 m #30 R x>114.6 S J #22 j #1 J #10 j g #226 M #2 m #20 R x>118.3 S g #80 M #2 m #28 "
     "M #2 m #30 R",
     80},
    // Cover and timing: each mole rushed the moment it shows (it throws 0.75 s later); each
    // hopper waited for from the stone of its pen and struck as it lands near; scroll 1 on
    // the board over the first pen; up each sniper's ledge behind the stone that hides the
    // hero, over the stone and one swing beside the sniper before it fires (scrolls 2 and 3
    // behind them).
    {13,
     "R x>14.1 S M #2 m #30 R x>21.1 J #20 j g S #400 R x>23.9 S g M #2 m #30 R x>26.6 S J #22 j #1 J "
     "#10 j g R x>29.5 J #20 j g x>41 J #20 j g x>43.2 J #30 j g x>49.6 S #20 R J #30 j g x>53.6 S M #2 "
     "m #30 R x>65.1 S M #2 m #30 R x>72.1 S M #2 m #30 R x>83.1 J #20 j g R x>89.3 S M #2 m #30 R "
     "x>91.1 J #20 j g x>96.1 S M #2 m #30 R x>101 J #20 j g x>103.2 J #30 j g x>107.6 S #20 R J #30 j g "
     "x>111.6 S M #2 m #30 R",
     80},
    // Weapons at a distance: a double jump for scroll 1; the brute stopped in its swing by
    // three of the hero's; over the first wall, onto the second and up for scroll 2; the
    // lizard cut down from behind while it waits at its patrol's end; the potter met head on;
    // up the slope, a double jump for scroll 3, the gunner; the last brute, then the lizard.
    {17,
     "R x>13 J #22 j #1 J #10 j g x>23.2 S #10 M #2 m #30 M #2 m #30 M #2 m #30 R x>42.6 J #15 j g x>47.8 "
     "J #15 j g S #10 J #22 j g R x>57.4 S M #2 m #30 M #2 m #30 R x>74.1 S M #2 m #30 M #2 m #30 R x>99.8 "
     "J #22 j #1 J #10 j g S #30 R x>105.5 S M #2 m #30 M #2 m #30 R x>115.3 S M #2 m #30 M #2 m #30 M #2 "
     "m #30 R x>128.1 S M #2 m #30 M #2 m #30 R",
     70},  // Drones over the drop: a double jump for scroll 1; the first drone cut down as it
    // comes; on the first ferry (scroll 2 on the ride) the hero turns to the drone closing
    // from behind; a mite, then its hive-keeper; a double jump for scroll 3; on the far
    // ferry he turns for both drones; the last mite, its hive-keeper and the guard drone.
    {18,
     "R x>12 J #22 j #1 J #10 j g x>16 S #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 R x>30.3 S #150 L "
     "#1 S M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m "
     "#20 M #2 m #20 M #2 m #20 M #2 m #20 R x>43.5 J #15 j g R x>52.5 S M #2 m #20 M #2 m #20 M #2 m #20 "
     "M #2 m #20 M #2 m #20 M #2 m #20 R x>58.3 S M #2 m #20 R x>60 S M #2 m #20 M #2 m #20 M #2 m #20 M "
     "#2 m #20 M #2 m #20 M #2 m #20 R x>65.8 J #22 j #1 J #10 j g R x>77.8 S #90 L #1 S M #2 m #20 M #2 m "
     "#20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m "
     "#20 M #2 m #20 R x>91.2 J #15 j g x>99 S M #2 m #20 M #2 m #20 M #2 m #20 R x>101.7 S M #2 m #20 M "
     "#2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 R x>108 S M #2 m #20 M #2 m #20 M #2 m #20 M #2 "
     "m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 R",
     80},
    // World 3's arenas open like the first one (the three scrolls, the gate, the boss's
    // talk, each line let go with Enter); then the fights: at the giant's side, and under
    // the roc, meeting each swoop.
    {25,
     "R x>6.2 J #20 j g x>11.3 J #22 j #1 J #10 j g x>17.6 J #20 j g x>19.4 J #22 j #1 J #10 j g x>33.5 S Q "
     "#40 N #2 n #40 N #2 n #40 N #2 n #40 N #2 n B",
     120},
    {30,
     "R x>6.2 J #20 j g x>11.3 J #22 j #1 J #10 j g x>17.6 J #20 j g x>19.4 J #22 j #1 J #10 j g x>32.5 S Q "
     "#40 N #2 n #40 N #2 n #40 N #2 n #40 N #2 n #40 N #2 n B",
     120},
    // What the water hides: a hop over the first water, a stop while the fish leaps (scroll 1
    // over its pit), stops for each hanging plant to drop and settle (scroll 2 between them),
    // a wait for each flame jet's flames to end, the step (scroll 3), then all three again.
    {14,
     "R x>11.3 J #22 j g x>19.2 S #80 R x>20.6 J #22 j g x>38.3 S #120 R x>45.3 S #120 R x>65.2 S #25 R "
     "x>71.1 S #59 R x>77.1 S #61 R x>81.8 J #22 j g x>86.5 g x>94.8 S #80 R x>95.6 J #22 j g x>101.2 S #42 "
     "R x>105.9 S #150 R",
     70, 3},  // the fish and the two plants are passed by, not fought
    // The runaway stone: never stopping, a jump over each pit (scrolls 1 and 2 over two of
    // them), a dart ahead for each bat at head height, the spiders left dropping behind, a
    // double jump to the board (scroll 3) and on to the flag.
    {16,
     "R x>15.6 J #22 j g x>30 K #2 k x>32.6 J #22 j g x>51.6 J #22 j g x>62 K #2 k x>76.6 J #22 j g x>86 K "
     "#2 k x>99.6 J #22 j g x>113 J #22 j #1 J #10 j g x>122",
     60, 5},  // the spiders are outrun
// World 2's first arena: up the stone block (scroll 1), a double jump onto the board
// (scroll 2), the low step and a double jump from it (scroll 3), through the gate to the
// rooster's three lines, each let go with Enter. Then the iron rooster without god items,
// round after round of its leap: the hero stands left of its stretch so the warning marks
// a spot it lands on facing away from him, steps aside before the drop, and follows it
// with the sword as it walks off; when it crouches he goes back to the spot for the next
// warning.
#define MS_ROOSTER_ROUND                                                                            \
    "@warning L x<39.1 S R #1 S @walking M #2 m #10 R #30 S M #2 m #10 R #30 S M #2 m #10 R #30 S " \
    "M #2 m #10 R #30 S M #2 m #10 R #30 S @crouching L x<40.7 S "
    {15,
     "R x>10.4 J #20 j g J #22 j g x>15.2 J #22 j #1 J #10 j g x>21.6 J #20 j g J #22 j #1 J #14 j g x>35.5 "
     "S Q #40 N #2 n #40 N #2 n #40 N #2 n #80 R x>40.5 S " MS_ROOSTER_ROUND MS_ROOSTER_ROUND MS_ROOSTER_ROUND
         MS_ROOSTER_ROUND MS_ROOSTER_ROUND MS_ROOSTER_ROUND MS_ROOSTER_ROUND MS_ROOSTER_ROUND,
     160},
#undef MS_ROOSTER_ROUND
    // World 2's last arena: a jump for scroll 1, a double jump onto the board (scroll 2), the
    // step and the block (scroll 3), through the gate and over the arena's low wall to the
    // hog rider's four lines, each let go with Enter. Then the hog rider without god items,
    // as a player would: back onto the low wall while it charges, so it crashes into the
    // wall below the hero; a double jump over it while it is dazed, a turn, and the sword
    // from just out of its reach until it falls.
    {20,
     "R x>6.2 J #20 j g x>10.2 J #22 j #1 J #10 j g x>17 g x>18.2 J #20 j g J #20 j g J #22 j g x>29.5 J #20 "
     "j g x>34.5 S Q #40 N #2 n #40 N #2 n #40 N #2 n #40 N #2 n #80 L x<33.8 J #20 j g x<31.4 S #90 R "
     "x>32.6 J #22 j #1 J #22 j g S L x<36.4 S "
     "M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M "
     "#2 m #10 "
     "M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M #2 m #10 M "
     "#2 m #10",
     120},
    // The outer walls: a swing at the chest, up the first wall and its pillar (scroll 1), a
    // double jump and a dash over the moat, the brute met standing, three wall jumps up the
    // tall wall (scroll 2) and a dash off it; the dash to the rampart's face and up it, the
    // pillar (scroll 3), the rampart's brute stepped up to as it comes back to its patrol's end.
    {21,
     "R x>10.6 S M #2 m #30 R x>15 J #20 j w #10 J #20 j g x>24.5 J #20 j w #10 J #20 j g R x>38.2 J "
     "#22 j #1 J #12 D j g x>53.5 S #10 M #2 m #30 M #2 m #30 M #2 m #30 R x>68.5 J #20 j w #10 J #20 "
     "j w #10 J #20 j w #10 J #20 j g x>81.2 J #22 j #1 J #12 D j g x>99.2 J #22 j #1 J #12 D j w #10 "
     "J #20 j w #10 J #20 j w #10 J #20 j g x>110.5 J #20 j w #10 J #20 j g R x>116 S #270 R x>117.3 S "
     "M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 R",
     70},
    // The frozen moat: a stop while the fish leaps from its hole (scroll 1 over it), the
    // ferry over the first moat (scroll 2 on the ride), a stop under each hanging plant
    // while it drops and settles, the long ferry over two swimmers; the snail struck twice
    // as it comes (the second in its shell), up the steps to the ledge, behind the stone
    // and one swing at the sniper within its aim (scroll 3 behind it).
    {22,
     "R x>12 S #80 R x>13.4 J #22 j g x>24.5 S x>33.5 R x>50.3 S #120 R x>57.3 S #120 R x>78.5 S "
     "x>90.5 R x>100.2 S M #2 m #28 M #2 m #30 R x>103 J #20 j g x>105.2 J #30 j g x>111.6 S #20 R J "
     "#30 j g x>115.6 S M #2 m #30 R",
     70, 5},  // the plants and the swimmers are passed by
    // The battlement sprint, a runner level: the hero runs by himself, so the route only
    // jumps, strikes, throws and dashes. Over two one-wide pits (scroll 1 over the second),
    // the bat struck as it comes, a hop onto the spring up to the battlement; across the
    // crumbling boards with a jump over their gap (scroll 2); a jump over the archer's arrow
    // and two swings; off the wall, a dart for the bat; two two-wide pits, then a jump and
    // a dash over the long pit (scroll 3).
    {23,
     "x>10.8 J #22 j g x>18.9 J #22 j g x>25 M #2 m x>33 J #22 j g x>38.8 J #3 j g x>62.3 J #22 j g x>75.2 "
     "J #22 j g x>79 M #2 m #10 M #2 m x>84.5 K #2 k x>96.7 J #22 j g x>103.7 J #22 j g x>109.4 J #12 D #30 "
     "j "
     "g",
     60},
    // The armoury: a double jump for scroll 1; the hive's first mites cut down, then the
    // keeper; the brute shown by the monster trap struck from behind, a double jump for
    // scroll 2; in the ambush area the hero waits out the camera's look, meets each brute of
    // wave 1 where it stops, then the potter and the brute of wave 2; through the gate with
    // the key, down the dip out of the sniper's sight, a dart from the slope, and a jump
    // over the pit (scroll 3). The last trap: its brute struck from behind, a jump over the
    // potter's pot, two swings.
    {24,
     "R x>12 J #22 j #1 J #10 j g "
     "x>21.5 S M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 "
     "R x>24.6 S M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 "
     "R x>44.6 S M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 "
     "R x>46.6 J #22 j #1 J #10 j g "
     "R x>58.2 S #150 R x>59.3 S #170 "
     "R x>60.1 S M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 #430 "
     "R x>62.35 S M #2 m #30 M #2 m #30 M #2 m #30 #40 "
     "R x>67.5 S M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 #190 "
     "R x>68 S M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 "
     "R x>84.4 S K #2 k #20 R x>85.5 J #22 j g "
     "x>110.9 S M #2 m #30 M #2 m #30 M #2 m #30 "
     "R x>113.5 J #22 j g x>116.6 S M #2 m #30 M #2 m #30 R",
     90},
    // The bell tower, climbed: the boards to the first ledge and back down for scroll 1 under
    // it, a stop while the stalactite falls and a hop over it, the lift up the wall, a jump and
    // a dash over the platforms that come and go (scroll 2 over them), the bird struck as it
    // dives, the stick wall climbed, the boards past the bat (scroll 3), the giant met at the
    // top and struck while walking into it, through its boulders, to the flag.
    {26,
     "R x>37 S L x<7 S R x>7.5 J #20 j g x>12 J #20 j g x>17 J #20 j g x>21.5 J #20 j g R x>29 S #60 R "
     "x>30.5 J #20 j g x>40 S y>19.9 L x<29 S L x<28.6 J #8 D #10 j g L x<15.5 S M #2 m #20 M #2 m #20 "
     "M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 L x<8 J #20 j w #10 J #20 j w "
     "#10 J #20 j w #10 J #20 j g R x>6.6 J #20 j g x>11 J #20 j g S #20 R x>16 J #20 j g x>20.5 J #20 "
     "j g R x>26.5 S #100 R M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m "
     "#20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 "
     "m #20 R x>40",
     120, 2},  // the two bats are ducked under, not fought
    // The glacier road, run without a stop: a hop over the first pit (scroll 1 over it), the
    // second pit and the lava, a hop onto the spring and over the wall (scroll 2 on it), the
    // third pit; a double jump over the spear row as it rises and over the wide lava, a hop
    // over the pit past the third spider, the spring up to the board over the lava (scroll
    // 3), the last pit, the flag.
    {27,
     "x>13.2 J #20 j g x>30.5 J #20 j g x>39 J #20 j g x>50.8 J #10 j g x>58 g x>63.5 J #20 j g x>80.8 "
     "J #22 j #1 J #10 j g x>95.6 J #22 j #1 J #10 j g x>106.5 J #20 j g x>112.8 J #10 j g x>127.5 J "
     "#20 j g x>136",
     60, 4},  // the spiders are outrun
    // The dark cellars: each mole rushed the moment it shows, a double jump for scroll 1, the
    // two moles under the dark covers of the vault; a double jump over the laser fence, onto
    // the board under the bounced beam (scroll 2); up the sniper's ledge behind the stone, over
    // it and one swing beside the sniper (scroll 3 behind it). Under the hall's arch the hero
    // waits for the night roc, which glides in low from the right, and meets each of its five
    // swoops with one swing two tiles before it arrives.
    {28,
     "R x>12.1 S M #2 m #30 R x>16 J #22 j #1 J #10 j g x>31.1 S M #2 m #30 R x>39.1 S M #2 m #30 R "
     "x>52.2 J #22 j #1 J #22 j g x>65.5 J #22 j #1 J #22 j g x>87 J #20 j g x>89.2 J #30 j g x>95.6 "
     "S #20 R J #30 j g x>99.6 S M #2 m #30 R x>112.5 S #356 M #2 m #30 #458 M #2 m #30 #410 M #2 m "
     "#30 #360 M #2 m #30 #335 M #2 m #30 #30 R",
     120},
    // The last climb: a swing at the chest, a double jump for scroll 1; the brute struck from
    // behind as it walks away from its patrol's end; a jump over the lizard's wall and a double
    // jump over the lizard pacing behind it, then two swings at its back; the potter met head
    // on; in the ambush the hero steps into each sword walker as it comes and swings on, then
    // walks to the archer through its arrows (one hits); through the gate with the ambush's
    // key, the two lava ferries (a hop on the stone between them for scroll 2), the summoner's
    // minion met standing, then the summoner, and a double jump over the laser fence for
    // scroll 3. No dash: where a dash ends is a frame apart between this bot and the game.
    {29,
     "R x>8.1 S M #2 m #30 R x>12 J #22 j #1 J #10 j g x>21.9 S #50 R x>24.3 S M #2 m #20 M #2 m #20 "
     "M #2 m #20 M #2 m #20 M #2 m #20 R x>37.4 J #15 j g S #10 R J #22 j #1 J #10 j g L #4 S M #2 m "
     "#22 M #2 m #22 M #2 m #22 M #2 m #22 R x>56 S M #2 m #30 M #2 m #30 M #2 m #30 R x>68 S #345 R "
     "#4 S M #2 m #24 R #4 S M #2 m #24 R #4 S M #2 m #24 R #4 S M #2 m #24 R #4 S M #2 m #24 R #4 S "
     "M #2 m #24 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m "
     "#20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 M "
     "#2 m #20 M #2 m #20 M #2 m #20 M #2 m #20 R x>80.3 S M #2 m #30 M #2 m #30 M #2 m #30 M #2 m "
     "#30 R x>93.6 S x>98.6 R x>102.3 J #20 j g x>105.6 S x>110.6 R x>119.5 S M #2 m #30 M #2 m #30 M "
     "#2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 R x>126 S M #2 m #30 M #2 m #30 M #2 m #30 M #2 m #30 "
     "M #2 m #30 R x>137.2 J #22 j #1 J #22 j g",
     120},
};

// The boss arena is fought with god items bought in the shop; the whole-game run of the
// arena seeds its save with as many.
constexpr int kArenaGodItems = 5;
void SeedSave(int level) {
    // World 2's arenas are beaten without them.
    if (level == 10 || level == 25 || level == 30) GlobalValue::SetStoreGod(kArenaGodItems);
}

// The sanitizer build plays a few routes, one of each kind of level (a first level, moving
// ground, an ambush, a runner, a tall climb with a strong enemy, a charging boss); the normal
// build plays them all. Every route repeats the same engine paths, and a sanitized route
// costs several normal ones.
#ifdef MOONSTEP_SANITIZED_BUILD
constexpr std::array kSanitizedRoutes{1, 9, 11, 20, 23, 26};
bool Played(int level) {
    return std::find(kSanitizedRoutes.begin(), kSanitizedRoutes.end(), level) != kSanitizedRoutes.end();
}
#else
bool Played(int) {
    return true;
}
#endif

// Every level with a route can be played to its finish flag, taking its three scrolls on
// the way: the level ends in Finish, the scrolls and coins are saved, the next level is
// unlocked, and nothing went wrong on the way (no error line, no death).
TEST(ShippedLevels, EachLevelIsPlayedToItsFinishFlagWithItsThreeScrolls) {
    const char* dump = std::getenv("MOONSTEP_DUMP_ROUTES");
    for (const Route& r : kRoutes) {
        if (!Played(r.level)) continue;
        SCOPED_TRACE(testing::Message() << "Level Map " << r.level);
        LogCapture log;
        test::LevelBot bot(r.level);
        bot.Run(0.1f);
        GlobalValue::SetLevelHighest(r.level);  // reached by finishing the one before
        SeedSave(r.level);
        const int coins = GlobalValue::SavedCoins();
        ASSERT_TRUE(bot.Play(r.words, r.seconds)) << bot.Where();
        bot.Run(1.5f);  // a boss finishes the level 1 s after its last explosion
        for (int id = 1; id <= 3; ++id)
            EXPECT_TRUE(GlobalValue::IsScrollLevelAte(r.level, id)) << "scroll " << id;
        EXPECT_EQ(GlobalValue::Scroll(), 3);
        EXPECT_GE(GlobalValue::SavedCoins(), coins + 300) << "the scrolls pay 100 coins each";
        EXPECT_EQ(GlobalValue::LevelHighest(), r.level + 1) << "finishing unlocks the next level";
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "an error line, or the hero died on the way";
        EXPECT_EQ(bot.LivingEnemies(), r.enemiesLeft) << "the enemies met on the way are beaten";
        if (dump) {
            std::ofstream out(std::string(dump) + "/level_" + std::to_string(r.level) + ".json");
            out << bot.InputScript().dump() << "\n";
        }
    }
}

// The numbers of the shipped levels, from the maps in the data.
std::vector<int> ShippedLevelNumbers() {
    std::vector<int> levels;
    const std::string prefix = "Level Map ";
    for (const auto& f :
         std::filesystem::directory_iterator(Paths::DataDir() / "resources/LevelMap/Final Level")) {
        const std::string stem = f.path().stem().string();
        if (f.path().extension() == ".tmj" && stem.starts_with(prefix))
            levels.push_back(std::stoi(stem.substr(prefix.size())));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// What a normal level must hold: a start, three scrolls numbered 1 to 3, checkpoints,
// one finish flag and the camera limits; and it loads without a single complaint. (A boss
// arena ends with its boss instead; see the next test.)
TEST(ShippedLevels, EachLevelHasItsStartScrollsCheckpointsAndFinish) {
    const std::vector<int> levels = ShippedLevelNumbers();
    EXPECT_GE(levels.size(), 10u);
    for (int level : levels) {
        SCOPED_TRACE(testing::Message() << "Level Map " << level);
        test::TestEngine engine;
        Layers::Load(Paths::DataDir() / "project.json");
        LogCapture log;
        auto map = Resources::Load("LevelMap/Final Level/Level Map " + std::to_string(level));
        ASSERT_TRUE(map);
        GameObject* root = Instantiate(engine.scene(), *map, {0, 0});
        ASSERT_NE(root, nullptr);
        engine.Step();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        Scene& s = engine.scene();
        if (LevelMapType::IsBossFight(s)) continue;
        std::multiset<int> ids;
        for (ScrollItem* scroll : s.FindObjectsOfType<ScrollItem>()) ids.insert(scroll->ID);
        EXPECT_EQ(ids, (std::multiset<int>{1, 2, 3}));
        EXPECT_GE(s.FindGameObjectsWithTag("Checkpoint").size(), 1u);
        EXPECT_EQ(s.FindGameObjectsWithTag("StartPoint").size(), 1u);
        EXPECT_EQ(s.FindGameObjectsWithTag("CameraMin").size(), 1u);
        EXPECT_EQ(s.FindGameObjectsWithTag("CameraMax").size(), 1u);
        int flags = 0;
        for (GameObject* o : s.objects()) flags += o->name() == "Finish" ? 1 : 0;
        EXPECT_EQ(flags, 1);
    }
}

// The boss arena ends when the boss dies (its death finishes the level), so it has no finish
// flag. What it must hold instead: one talk that starts the fight, one gate and one boss, in that order from
// the left, and a checkpoint between the gate and the trigger: a continue after a death in the fight must put
// the hero back inside the gate, which stays shut, not in front of it.
TEST(ShippedLevels, TheBossArenaShutsTheHeroInWithTheBossAndACheckpoint) {
    struct Arena {
        int level;
        const char* boss;
        const char* trigger;  // the boss's talk, which starts the fight when it ends
    };
    for (const Arena a : {Arena{10, "Boss1", "BeastTalk"}, Arena{15, "BossChicken", "RoosterTalk"},
                          Arena{20, "BossHogRider", "HogRiderTalk"}, Arena{25, "Boss2", "GiantTalk"},
                          Arena{30, "Boss3", "RocTalk"}}) {
        SCOPED_TRACE(a.level);
        const int level = a.level;
        test::TestEngine engine;
        Layers::Load(Paths::DataDir() / "project.json");
        LogCapture log;
        auto map = Resources::Load("LevelMap/Final Level/Level Map " + std::to_string(level));
        ASSERT_TRUE(map);
        ASSERT_NE(Instantiate(engine.scene(), *map, {0, 0}), nullptr);
        engine.Step();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        Scene& s = engine.scene();
        EXPECT_TRUE(LevelMapType::IsBossFight(s));
        std::multiset<int> ids;
        for (ScrollItem* scroll : s.FindObjectsOfType<ScrollItem>()) ids.insert(scroll->ID);
        EXPECT_EQ(ids, (std::multiset<int>{1, 2, 3}));
        EXPECT_EQ(s.FindGameObjectsWithTag("StartPoint").size(), 1u);
        EXPECT_EQ(s.FindGameObjectsWithTag("CameraMin").size(), 1u);
        EXPECT_EQ(s.FindGameObjectsWithTag("CameraMax").size(), 1u);
        std::map<std::string, std::vector<float>> xs;
        for (GameObject* o : s.objects()) xs[o->name()].push_back(o->transform().position().x);
        EXPECT_EQ(xs.count("Finish"), 0u) << "the boss's death finishes the level";
        for (const char* one : {"CloseGateBoss", a.trigger, a.boss}) ASSERT_EQ(xs[one].size(), 1u) << one;
        // The talk reveals and starts this arena's boss (a wrong reference starts nothing).
        const auto talks = s.FindObjectsOfType<DialogUITrigger>();
        ASSERT_EQ(talks.size(), 1u);
        for (const DialogUITrigger* talk : talks) {
            EXPECT_TRUE(talk->activeBoss && talk->hideBossOnStart);
            ASSERT_NE(talk->bossObject.Get(), nullptr);
            EXPECT_EQ(talk->bossObject.Get()->name(), a.boss);
            EXPECT_FALSE(talk->dialogs.empty());
        }
        const float gate = xs["CloseGateBoss"][0], trigger = xs[a.trigger][0], boss = xs[a.boss][0];
        EXPECT_LT(gate, trigger);
        EXPECT_LT(trigger, boss);
        int inside = 0;
        for (GameObject* c : s.FindGameObjectsWithTag("Checkpoint")) {
            const float x = c->transform().position().x;
            inside += x > gate && x < trigger ? 1 : 0;
        }
        EXPECT_EQ(inside, 1);
    }
}

// The night roc waits far over its arena, out of the picture when the hero walks into its
// talk: while it appears the camera glides to it and back, and is home again when the
// talk begins, two seconds after the hero walked in, as for a boss in sight.
TEST(ShippedLevels, TheCameraLooksAtTheRocWhileItAppears) {
    test::LevelBot bot(30);
    bot.Run(0.1f);
    GlobalValue::SetLevelHighest(30);
    const DialogUITrigger* talk = bot.scene().FindObjectOfType<DialogUITrigger>();
    ASSERT_NE(talk, nullptr);
    ASSERT_TRUE(talk->lookAtBoss);
    const GameObject* roc = talk->bossObject.Get();
    ASSERT_NE(roc, nullptr);
    int walkedIn = -1, talkFrom = -1;
    float stoodAt = 0, atTalk = 0;
    Vec2 farthest;  // the camera where it came nearest the roc
    bot.onFrame = [&](int frame) {
        const CameraFollow* cam = CameraFollow::Instance.Get();
        const DialogManager* d = DialogManager::Instance.Get();
        if (!cam || !d || talkFrom >= 0) return;
        const float x = cam->transform().position().x;
        if (walkedIn < 0 && talk->isTalking) walkedIn = frame, stoodAt = x;
        if (walkedIn >= 0 && x > farthest.x) farthest = cam->transform().position();
        if (d->isWorking()) talkFrom = frame, atTalk = x;
    };
    // Its route up to the talk (the level does not finish).
    const std::string words = std::find_if(std::begin(kRoutes), std::end(kRoutes), [](const Route& r) {
                                  return r.level == 30;
                              })->words;
    EXPECT_FALSE(bot.Play(words.substr(0, words.find(" Q ") + 2), 25));
    ASSERT_GE(walkedIn, 0);
    ASSERT_GE(talkFrom, 0) << bot.Where();
    EXPECT_NEAR(talkFrom - walkedIn, DialogUITrigger::kShowBossTime * 60, 1);
    const float halfW = CameraFollow::Instance->CameraHalfWidth();
    const float halfH = CameraFollow::Instance->camera->orthographicSize;
    const Vec2 at = roc->transform().position();
    EXPECT_LT(stoodAt + halfW, at.x) << "the roc starts out of the picture";
    EXPECT_LT(std::abs(farthest.x - at.x), halfW - 1) << "the look took the roc into the picture";
    EXPECT_LT(std::abs(farthest.y - at.y), halfH - 1) << "the look took the roc into the picture";
    // (Home within the last few hundredths the camera settles by as the hero stops.)
    EXPECT_NEAR(atTalk, stoodAt, 0.1f) << "the camera is home when the talk begins";
}

// For writing routes, not a check: MOONSTEP_ROUTE=level MOONSTEP_WORDS="R x>10 J ..."
// plays one and reports (MOONSTEP_EVERY=n: where the hero is every n frames;
// MOONSTEP_SECONDS: how long it may take, default 30; MOONSTEP_GOD: the god items saved;
// MOONSTEP_DUMP_ROUTES=DIR: its input in DIR/try_N.json). It is registered only when
// MOONSTEP_ROUTE is set, so an ordinary run of the suite does not list it at all:
//   MOONSTEP_ROUTE=3 MOONSTEP_WORDS="R x>13 J #22 j g" moonstep_tests --gtest_filter=ShippedLevels.TryARoute
class TryARoute : public testing::Test {
  public:
    explicit TryARoute(int level) : level_(level) {}
    void TestBody() override {
        const char* words = std::getenv("MOONSTEP_WORDS");
        test::LevelBot bot(level_);
        SeedSave(level_);
        if (const char* god = std::getenv("MOONSTEP_GOD")) GlobalValue::SetStoreGod(std::atoi(god));
        const char* every = std::getenv("MOONSTEP_EVERY");
        const int n = every ? std::atoi(every) : 0;
        if (n > 0)
            bot.onFrame = [&](int f) {
                if (f % n == 0) fprintf(stderr, "%s\n", bot.Where().c_str());
            };
        const char* seconds = std::getenv("MOONSTEP_SECONDS");
        const bool done = bot.Play(words ? words : "", seconds ? std::atof(seconds) : 30);
        fprintf(stderr, "done=%d %s scrolls %d%d%d coins %d\n", done, bot.Where().c_str(),
                GlobalValue::IsScrollLevelAte(level_, 1), GlobalValue::IsScrollLevelAte(level_, 2),
                GlobalValue::IsScrollLevelAte(level_, 3), GlobalValue::SavedCoins());
        if (const char* dump = std::getenv("MOONSTEP_DUMP_ROUTES"))
            std::ofstream(std::string(dump) + "/try_" + std::to_string(level_) + ".json")
                << bot.InputScript().dump() << "\n";
    }

  private:
    int level_;
};

// The factory answers a plain testing::Test so the suite keeps one fixture type with the
// TESTs above.
[[maybe_unused]] const bool kTryARouteRegistered = [] {
    const char* which = std::getenv("MOONSTEP_ROUTE");
    if (!which) return false;
    const int level = std::atoi(which);
    testing::RegisterTest("ShippedLevels", "TryARoute", nullptr, nullptr, __FILE__, __LINE__,
                          [level]() -> testing::Test* { return new TryARoute(level); });
    return true;
}();

}  // namespace
}  // namespace ms
