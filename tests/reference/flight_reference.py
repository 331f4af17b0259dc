#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A second, deliberately plain opinion on a throw and its report.

Written from the description of the program's arithmetic, apart from the C++
model: doubles are Python floats, every store into a 32-bit field goes
through struct's 'f' format, and decimal texts are made with the decimal
module from a value's exact expansion. Standard library only, no speed
tricks: a flight to the sample capacity takes about a second.

Run it to print the rows of the table in tests/model/flight_exact_test.cpp:
    python3 tests/reference/flight_reference.py
tests/reference/table_matches_reference.sh checks that the table is this
output, so after a deliberate change paste the new rows in and review them.
"""

import decimal
import math
import struct
import sys

decimal.getcontext().prec = 2000  # enough for every double written out in full

DT = 0.0001
G_FLIGHT = 9.81
G_SUMMIT = 9.8
SAMPLE_EVERY = 500
MAX_SAMPLES = 1000


class Failure(Exception):
    """Something the run cannot go on from: it ends where it stands."""


# --- 32-bit floats -----------------------------------------------------------

def single(value):
    """The float nearest a double; a Failure beyond the float range."""
    try:
        return struct.unpack('<f', struct.pack('<f', value))[0]
    except OverflowError:
        raise Failure('beyond the 32-bit range') from None


def bits(value):
    return struct.unpack('<I', struct.pack('<f', value))[0]


# --- Number texts ------------------------------------------------------------

def parse_number(text):
    """The number a text begins with: blanks, tabs and line feeds skipped, a
    sign, digits with at most one full stop; 0 when there is no digit."""
    i = 0
    while i < len(text) and text[i] in ' \t\n':
        i += 1
    start = i
    if i < len(text) and text[i] in '+-':
        i += 1
    digits = 0
    while i < len(text) and text[i].isdigit():
        i, digits = i + 1, digits + 1
    if i < len(text) and text[i] == '.':
        i += 1
        while i < len(text) and text[i].isdigit():
            i, digits = i + 1, digits + 1
    if digits == 0:
        return 0.0
    return float(text[start:i])  # the nearest double; inf beyond the range


def shortest_single_text(f):
    """The fewest significant digits that read back as the float f, the
    nearest such text when there are several."""
    if f == 0:
        return '0'
    exact = decimal.Decimal(f)
    for count in range(1, 10):
        mantissa, exponent = ('%.*e' % (count - 1, f)).split('e')
        m = int(mantissa.replace('.', '').replace('-', ''))
        sign = '-' if f < 0 else ''
        places = int(exponent) - (count - 1)
        fits = []
        for candidate in (m - 1, m, m + 1):
            text = '%s%de%d' % (sign, candidate, places)
            if candidate > 0 and single(float(text)) == f:
                fits.append(text)
        if fits:
            return min(fits, key=lambda t: abs(decimal.Decimal(t) - exact))
    raise AssertionError('no float needs more than 9 digits')


def is_half(text, decimals):
    """Whether a decimal text lies exactly half-way between two texts with
    the given count of decimals."""
    scaled = abs(decimal.Decimal(text)).scaleb(decimals + 1)
    return scaled == scaled.to_integral_value() and int(scaled) % 10 == 5


def fixed_text(value, decimals, shortest):
    """The value rounded to `decimals` decimals: exact halves go away from
    zero, and so does a value whose shortest text is a half (the double or
    float nearest 2.675 lies a hair below it). A negative value that rounds
    to zero is written without its sign."""
    if math.isnan(value):
        return 'NaN'
    if math.isinf(value):
        return 'Infinity' if value > 0 else '-Infinity'
    step = decimal.Decimal(1).scaleb(-decimals)
    magnitude = abs(decimal.Decimal(value))
    if is_half(shortest, decimals):
        rounded = (abs(decimal.Decimal(shortest)) + step / 2).quantize(step)
    else:
        rounded = magnitude.quantize(step, rounding=decimal.ROUND_HALF_UP)
    text = format(rounded, 'f')
    return '-' + text if value < 0 and rounded != 0 else text


def format_fixed(value, decimals):
    """A double with a fixed count of decimals; halves judged on the
    double's shortest text."""
    return fixed_text(value, decimals, repr(abs(value)) if math.isfinite(value) else '0')


def round_fixed(f, decimals):
    """A float rounded to `decimals` decimals as near as a float holds it;
    halves judged on the float's shortest text."""
    if not math.isfinite(f):
        return f
    return single(float(fixed_text(f, decimals, shortest_single_text(f))))


def single_text(f):
    """A float rounded to 7 significant digits, without trailing zeros; an
    exponent from 1E+15 on and below 1E-04."""
    if f == 0:
        return '0'
    if math.isinf(f):
        return 'Infinity' if f > 0 else '-Infinity'
    mantissa, exponent = ('%.6e' % abs(f)).split('e')
    digits = mantissa.replace('.', '').rstrip('0')
    exponent = int(exponent)
    sign = '-' if f < 0 else ''
    if exponent >= 15 or exponent < -4:
        text = digits[0] + ('.' + digits[1:] if len(digits) > 1 else '')
        return '%s%sE%s%02d' % (sign, text, '-' if exponent < 0 else '+', abs(exponent))
    if exponent < 0:
        return sign + '0.' + '0' * (-exponent - 1) + digits
    whole = digits[:exponent + 1].ljust(exponent + 1, '0')
    fraction = digits[exponent + 1:]
    return sign + whole + ('.' + fraction if fraction else '')


# --- The flight --------------------------------------------------------------

class State:
    """Every quantity of a throw, all zero to begin with."""

    def __init__(self):
        self.Va = self.Vb = self.h = 0.0
        self.alpha = 0.0
        self.vx = self.vy = self.t = self.x = self.y = 0.0
        self.vx0 = self.vy0 = 0.0
        self.nSamples = 0
        self.sampleX = {}
        self.sampleY = {}


def run_flight(state, Va, Vb, alpha, h):
    """Throws the ball from the four input texts; returns the dots drawn."""
    s = state
    dots = []
    try:
        s.Va = single(parse_number(Va))
        s.Vb = single(parse_number(Vb))
        s.alpha = parse_number(alpha)
        s.h = single(parse_number(h))
        dt = DT
        s.alpha = s.alpha * 3.141592654
        s.alpha = s.alpha / 180
        s.x = 0.0
        s.y = s.h
        s.vy = single(s.Va * math.sin(s.alpha))
        s.vx = single(s.Va * math.cos(s.alpha) + s.Vb)
        s.vx0 = s.vx
        s.vy0 = s.vy
        s.nSamples = 0
        s.t = 0.0
        step_count = 0

        while True:
            s.t = single(s.t + dt)
            step_count += 1
            if step_count % SAMPLE_EVERY == 0:
                step_count = 0
                s.nSamples += 1
                if s.nSamples > MAX_SAMPLES:
                    raise Failure('sample beyond the capacity')
                s.sampleX[s.nSamples] = s.x
                s.sampleY[s.nSamples] = s.y
            if s.y < 0:
                break
            vy_new = s.vy - G_FLIGHT * dt
            vy_mid = (s.vy + vy_new) / 2
            x_new = s.x + s.vx * dt
            y_new = s.y + vy_mid * dt
            s.x = single(x_new)
            s.y = single(y_new)
            s.vy = single(vy_new)

        for k in range(1, s.nSamples + 1):
            dots.append((s.sampleX[k], s.sampleY[k]))
    except Failure:
        pass
    return dots


def report_text(s):
    """The seven lines of the report; rounds x and t in place."""
    s.x = round_fixed(s.x, 2)
    try:
        v_impact = single(math.sqrt(s.vx * s.vx + s.vy * s.vy))
    except Failure:
        v_impact = math.inf
    v_impact = round_fixed(v_impact, 2)
    s.t = round_fixed(s.t, 3)
    xS = format_fixed((s.vx0 * s.vy0) / G_SUMMIT, 2)
    yS = format_fixed(s.h + ((s.vy0 * s.vy0) / 2) / G_SUMMIT, 2)
    return '\r'.join([
        'Distance: ' + single_text(s.x) + ' m',
        'Speed at impact: ' + single_text(v_impact) + ' m/s',
        'Time of flight: ' + single_text(s.t) + ' s',
        '',
        'Summit S:',
        '    xS = ' + xS + ' m',
        '    yS = ' + yS + ' m',
    ])


# --- The table ---------------------------------------------------------------

# (why the throw is in the table, Va, Vb, alpha, h), as typed into the boxes.
THROWS = [
    ('all boxes empty: y is exactly 0 in step 1, not below ground, so the ball drops once',
     '', '', '', ''),
    ('horizontal throw: 10 samples, the ball found below ground 50 steps after the last',
     '10', '0', '0', '1.25'),
    ('lands in step 1000: the second sample is already below ground, and drawn',
     '0', '0', '0', '0.0489'),
    ('lands in step 45, t reads 0.0045: a half, shown 0.005 though the float lies below',
     '', '', '', '0.000093'),
    ('thrown up: vy is never 0 at any step; 9.81 in the summit would write yS 3.52',
     '9.7', '0', '45.3', '1.1'),
    ('Va cos alpha rounded to 32 bits before Vb is added gives a vx one float off',
     '5', '0.7', '15', '1'),
    ('vx0 vy0 rounded to 32 bits before the division would write xS 3.03, not 3.02',
     '7.7', '0', '45', '1'),
    ('9.81 in the summit would write xS 9.84, not 9.85',
     '14', '0', '40', '2'),
    ('thrown down: vy0 below 0 gives a negative xS, and yS lies above h',
     '6', '0', '-30', '1.8'),
    ('thrown backwards: negative distance and xS',
     '6.5', '0', '150', '1.8'),
    ('h the largest double that rounds to the largest float: stored, yS in full',
     '0', '0', '0', '-340282356779733623858607532500980858880'),
    ('h typed as 2e16 is the float 20000000545128448, yS in full; outlasts the samples',
     '', '', '', '20000000000000000'),
    ('a million turns and 45 degrees: every platform\'s sine and cosine agree this far out',
     '7.7', '0', '360000045', '1'),
]


def c_string(text, indent):
    """A C++ string literal, one piece per report line."""
    pieces = text.replace('\\', '\\\\').replace('"', '\\"').split('\r')
    literals = ['"' + p + '\\r"' for p in pieces[:-1]] + ['"' + pieces[-1] + '"']
    return ('\n' + ' ' * indent).join(literals)


def row(why, Va, Vb, alpha, h):
    """One row of the C++ table, its reason as a comment above it."""
    s = State()
    dots = run_flight(s, Va, Vb, alpha, h)
    fields = ', '.join('0x%08x' % bits(v) for v in (s.x, s.y, s.vx, s.vy, s.t, s.vx0, s.vy0))
    last_dot = ', '.join('0x%08x' % bits(v) for v in (dots[-1] if dots else (0.0, 0.0)))
    inputs = ', '.join('"%s"' % text for text in (Va, Vb, alpha, h))
    return ('    // %s\n'
            '    {{%s},\n'
            '     {%s},\n'
            '     {%d, %d, {%s}},\n'
            '     %s},\n') % (why, inputs, fields, s.nSamples, len(dots), last_dot,
                             c_string(report_text(s), 5))


def main():
    for throw in THROWS:
        sys.stdout.write(row(*throw))


if __name__ == '__main__':
    main()
