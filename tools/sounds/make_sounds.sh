#!/usr/bin/env bash
# Synthesises every sound effect of the game into Assets/<name>.mp3.
# sox -R keeps noise and dither repeatable and lame adds no dates, so every run
# writes the same bytes. Each effect is built from 44.1 kHz float layers (no
# clipping on the way), mixed, normalised to its own peak level, written as
# 16-bit WAV and encoded with lame -V 4.
#
# Levels: effects play at gain 1 except the radar ping, which the detector
# plays at gains 6 and 7 four times a second; it sits 24 dB down at source so
# it peaks near 0.45 there, below the one-off effects, and a ping together with
# any one effect still peaks below full scale. Everything else peaks between -10 and -5 dBFS, leaving headroom for
# two or three sounds at once.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=Assets
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

RATE=44100
FLOAT=(-e floating-point -b 32)
# One synthesised layer: layer <file> synth <args...> <effects...> (mono,
# float). The tone starts at 0.4 of full scale: sox works in fixed point
# inside, and filters and mixes would clip a full-scale tone.
layer() {
    local file=$1
    shift
    local args=()
    local quieted=0
    for arg in "$@"; do
        case $arg in
        fade | highpass | lowpass | tremolo | band)
            if [ $quieted = 0 ]; then
                args+=(vol 0.4)
                quieted=1
            fi
            ;;
        esac
        args+=("$arg")
    done
    [ $quieted = 1 ] || args+=(vol 0.4)
    sox -R -n -r $RATE -c 1 "${FLOAT[@]}" "$WORK/$file" "${args[@]}"
}
# Mix the given layers (each may be preceded by -v <gain>) into one file.
mixdown() {
    local file=$1
    shift
    sox -R -m "$@" "${FLOAT[@]}" "$WORK/$file"
}
# Delay a layer by padding silence in front: delayed <in> <out> <seconds>.
delayed() {
    sox -R "$WORK/$1" "${FLOAT[@]}" "$WORK/$2" pad "$3"
}
# Normalise to a peak in dBFS and encode: finish <wav> <name> <peak dB>.
finish() {
    sox -R "$WORK/$1" -b 16 -e signed-integer "$WORK/$2.norm.wav" norm "$3"
    lame --quiet -V 4 "$WORK/$2.norm.wav" "$OUT/$2.mp3"
}

# Hover blip: a soft rising sine, 70 ms.
layer hover.wav synth 0.07 sine 900:1500 fade h 0.003 0.07 0.05
finish hover.wav Hit_04 -10

# Click: a bright noise tick over a falling thump, 50 ms.
layer click_tick.wav synth 0.035 whitenoise highpass 1500 lowpass 6000 fade q 0.001 0.035 0.03
layer click_thump.wav synth 0.05 sine 420:180 fade q 0.001 0.05 0.045
mixdown click.wav -v 0.6 "$WORK/click_tick.wav" -v 1.0 "$WORK/click_thump.wav"
finish click.wav GZClick_Click_01 -7

# Radar ping: a clean sine with a quiet octave, 140 ms, so pings every 0.25 s
# never overlap.
layer ping_f.wav synth 0.14 sine 1600 fade l 0.002 0.14 0.13
layer ping_o.wav synth 0.14 sine 3200 fade l 0.002 0.14 0.13
mixdown ping.wav -v 1.0 "$WORK/ping_f.wav" -v 0.25 "$WORK/ping_o.wav"
finish ping.wav Radar_03 -24

# Zap: a falling sawtooth with a sine body and a fast flutter, 350 ms.
layer zap_saw.wav synth 0.35 sawtooth 2400+180 lowpass 5000 tremolo 33 40 fade t 0.005 0.35 0.25
layer zap_body.wav synth 0.35 sine 1200+90 fade t 0.005 0.35 0.3
mixdown zap.wav -v 0.7 "$WORK/zap_saw.wav" -v 0.8 "$WORK/zap_body.wav"
finish zap.wav LaserShot_04 -6

# Glass crack: a sharp noise snap and a second, smaller one as the crack
# runs on, a low crunch, a few crackles and the ringing of high, unrelated
# partials as the pieces settle, 750 ms.
layer crack_snap.wav synth 0.03 whitenoise highpass 1800 fade t 0 0.03 0.028
delayed crack_snap.wav crack_snap2.wav 0.13
layer crack_crunch.wav synth 0.22 brownnoise lowpass 1200 fade l 0.001 0.22 0.21
layer crackle.wav synth 0.012 whitenoise highpass 3000 fade t 0 0.012 0.011
delayed crackle.wav crackle1.wav 0.06
delayed crackle.wav crackle2.wav 0.2
delayed crackle.wav crackle3.wav 0.31
i=0
for grain in 3900:0.02:0.45 5200:0.05:0.4 6650:0.13:0.5 8100:0.17:0.35 4700:0.26:0.5; do
    IFS=: read -r freq at len <<<"$grain"
    layer "ring$i.raw.wav" synth "$len" sine "$freq" fade l 0.001 "$len" "$len"
    delayed "ring$i.raw.wav" "ring$i.wav" "$at"
    i=$((i + 1))
done
mixdown crack.wav -v 0.55 "$WORK/crack_snap.wav" -v 0.35 "$WORK/crack_snap2.wav" -v 1.0 "$WORK/crack_crunch.wav" \
    -v 0.35 "$WORK/crackle1.wav" -v 0.3 "$WORK/crackle2.wav" -v 0.25 "$WORK/crackle3.wav" \
    -v 0.5 "$WORK/ring0.wav" -v 0.45 "$WORK/ring1.wav" -v 0.45 "$WORK/ring2.wav" \
    -v 0.4 "$WORK/ring3.wav" -v 0.4 "$WORK/ring4.wav"
finish crack.wav ScreenCrack -5

# A plucked note: triangle with a quiet sine an octave up. note <file> <Hz> <seconds>.
note() {
    local file=$1 freq=$2 len=$3
    local octave
    octave=$(awk "BEGIN { print $freq * 2 }")
    layer "$file.t.wav" synth "$len" triangle "$freq" fade h 0.004 "$len" "$(awk "BEGIN { print $len * 0.8 }")"
    layer "$file.o.wav" synth "$len" sine "$octave" fade h 0.004 "$len" "$(awk "BEGIN { print $len * 0.9 }")"
    mixdown "$file" -v 1.0 "$WORK/$file.t.wav" -v 0.3 "$WORK/$file.o.wav"
}

# Tool pick-up: a quick rising C major arpeggio ending on a held top note.
note tp1.wav 523.25 0.08
note tp2.wav 659.25 0.08
note tp3.wav 783.99 0.08
note tp4.wav 1046.50 0.3
sox -R "$WORK/tp1.wav" "$WORK/tp2.wav" "$WORK/tp3.wav" "$WORK/tp4.wav" "${FLOAT[@]}" "$WORK/toolpickup.wav"
finish toolpickup.wav ToolPickupSFX -6

# Battery pick-up: a buzzing charge-up sweep snapped shut by a short high blip.
layer charge.wav synth 0.1 sine 500:1500 tremolo 45 50 fade q 0.005 0.1 0.02
layer blip.wav synth 0.06 square 1760 lowpass 3500 fade h 0.002 0.06 0.04
sox -R "$WORK/charge.wav" "$WORK/blip.wav" "${FLOAT[@]}" "$WORK/battery.wav"
finish battery.wav BatteryPickup -8

# Room change: five pink-noise bands, each a little higher and further right
# than the one before, swell and fade in turn: a whoosh that rises and passes
# from left to right in 550 ms. The only stereo effect.
i=0
for grain in 300:0.0:1.0:0.2 550:0.06:0.85:0.4 1000:0.12:0.6:0.6 1800:0.18:0.4:0.85 3200:0.24:0.2:1.0; do
    IFS=: read -r centre at left right <<<"$grain"
    layer "band$i.m.wav" synth 0.3 pinknoise band "$centre" "$(awk "BEGIN { print $centre * 0.5 }")" fade q 0.15 0.3 0.15
    sox -R "$WORK/band$i.m.wav" -c 2 "${FLOAT[@]}" "$WORK/band$i.s.wav" remix 1v"$left" 1v"$right" pad "$at"
    i=$((i + 1))
done
mixdown whoosh.wav "$WORK/band0.s.wav" "$WORK/band1.s.wav" "$WORK/band2.s.wav" "$WORK/band3.s.wav" "$WORK/band4.s.wav"
finish whoosh.wav RoomWhoosh -6

# Pop-up chime: two small bells, E6 then B6, with inharmonic partials.
bell() {
    local file=$1 freq=$2 len=$3
    layer "$file.1.wav" synth "$len" sine "$freq" fade l 0.002 "$len" "$len"
    layer "$file.2.wav" synth "$len" sine "$(awk "BEGIN { print $freq * 2.76 }")" fade l 0.002 "$len" "$(awk "BEGIN { print $len * 0.6 }")"
    layer "$file.3.wav" synth "$len" sine "$(awk "BEGIN { print $freq * 5.4 }")" fade l 0.002 "$len" "$(awk "BEGIN { print $len * 0.3 }")"
    mixdown "$file" -v 1.0 "$WORK/$file.1.wav" -v 0.4 "$WORK/$file.2.wav" -v 0.2 "$WORK/$file.3.wav"
}
bell chime1.wav 1318.51 0.5
bell chime2.raw.wav 1975.53 0.5
delayed chime2.raw.wav chime2.wav 0.12
mixdown chime.wav "$WORK/chime1.wav" "$WORK/chime2.wav"
finish chime.wav PopupChime -8

# Win jingle: a bright climbing arpeggio that lands on a ringing C major chord.
note w1.wav 523.25 0.11
note w2.wav 659.25 0.11
note w3.wav 783.99 0.11
note w4.wav 1046.50 0.11
sox -R "$WORK/w1.wav" "$WORK/w2.wav" "$WORK/w3.wav" "$WORK/w4.wav" "${FLOAT[@]}" "$WORK/win_run.wav"
for f in 1046.50 1318.51 1567.98; do
    layer "win_c$f.wav" synth 0.7 triangle "$f" fade l 0.004 0.7 0.65
done
mixdown win_chord.raw.wav "$WORK/win_c1046.50.wav" "$WORK/win_c1318.51.wav" "$WORK/win_c1567.98.wav"
sox -R "$WORK/win_run.wav" "$WORK/win_chord.raw.wav" "${FLOAT[@]}" "$WORK/win.wav"
finish win.wav WinJingle -6

# Lose jingle: a sagging, muted sawtooth walking down by semitones; the last
# note wobbles and fades.
sad() {
    local file=$1 from=$2 to=$3 len=$4
    layer "$file" synth "$len" sawtooth "$from:$to" lowpass 1400 fade h 0.01 "$len" "$(awk "BEGIN { print $len * 0.3 }")"
}
sad l1.wav 392.00 385.00 0.28
sad l2.wav 369.99 363.00 0.28
sad l3.wav 349.23 342.00 0.28
layer l4.raw.wav synth 0.75 sawtooth 329.63:310.00 lowpass 1200 tremolo 6 45 fade h 0.01 0.75 0.5
sox -R "$WORK/l1.wav" "$WORK/l2.wav" "$WORK/l3.wav" "$WORK/l4.raw.wav" "${FLOAT[@]}" "$WORK/lose.wav"
finish lose.wav LoseJingle -6
