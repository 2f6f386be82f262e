#!/usr/bin/perl
# The pieces of a split capture, on the frame grid of the one capture they
# stand for:
#
#   scripts/capture-split-plan.pl DATADIR FROM LENGTH FPS SLOTS
#
# DATADIR holds Data (or a loose timing.dat); LENGTH is "" for "to the end";
# SLOTS is how many pieces render at once. Prints "frames N rate R" (the
# capture's frame count and ffmpeg's -framerate), then one line per piece:
# "INDEX FIRST COUNT FROM LENGTH" (the piece's first frame in the capture,
# its frame count, and the --from and --length that make plx_karvel render
# exactly those frames). Pieces start at the first frame of every section
# inside the range and split long stretches so that every slot gets about
# two. The arithmetic is plx_karvel's own, in single precision.
use strict;
use warnings;
use POSIX qw(ceil floor);

sub f32 { return unpack('f', pack('f', shift)); }
sub round_half_away { my $x = shift; return $x < 0 ? -floor(-$x + 0.5) : floor($x + 0.5); }
sub fail { print STDERR "capture-split.sh: $_[0]\n"; exit 2; }

my ($data, $from_text, $length_text, $fps_text, $slots) = @ARGV;
fail('usage: capture-split-plan.pl DATADIR FROM LENGTH FPS SLOTS') unless defined $slots && $slots =~ /^[1-9]\d*$/;
my $number = qr/^[+]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
fail("bad value for --from: $from_text") unless $from_text =~ $number;
fail("bad value for --fps: $fps_text") unless $fps_text =~ $number && $fps_text > 0 && $fps_text <= 1000;
fail("bad value for --length: $length_text") unless $length_text eq '' || ($length_text =~ $number && $length_text > 0);

# The timing file: loose beside Data, else the entry "timing.dat" of the
# archive (a 2-byte count, then 40-byte records: 32-byte name, offset, size).
sub timing_text {
    my $loose = "$data/timing.dat";
    if (-f $loose) {
        open(my $in, '<:raw', $loose) or fail("cannot read $loose: $!");
        local $/;
        return scalar <$in>;
    }
    open(my $in, '<:raw', "$data/Data") or fail("cannot read $data/Data: $!");
    read($in, my $head, 2) == 2 or fail("$data/Data is cut short");
    my $count = unpack('v', $head);
    for my $i (0 .. $count - 1) {
        read($in, my $record, 40) == 40 or fail("$data/Data is cut short");
        my ($name, $offset, $size) = unpack('Z32 V V', $record);
        next unless lc($name) eq 'timing.dat';
        seek($in, $offset, 0) && read($in, my $text, $size) == $size or fail("$data/Data is cut short");
        return $text;
    }
    fail("$data/Data holds no timing.dat");
}

my @starts;
for my $line (split /\r?\n/, timing_text()) {
    next if $line =~ m{^//} || $line !~ /\S/;
    $line =~ /^\s*([-+]?[\d.]+(?:[eE][-+]?\d+)?)/ or fail("timing.dat: \"$line\" is not a time in seconds");
    push @starts, f32($1);
}
fail('timing.dat holds fewer than 18 times') if @starts < 18;
my $end = $starts[17];

my $fps = f32($fps_text);
my $from = f32($from_text);
fail("the capture starts at $from_text s, after the demo's end at $end s") if $from >= $end;

# Whole frame index of a start second, or undef when it lies off the grid.
sub grid_index {
    my $index = shift() * $fps;
    my $whole = round_half_away($index);
    return abs($index - $whole) < 1e-3 ? $whole : undef;
}
sub frame_count {
    my ($start, $length) = @_;
    my $left = f32($end - $start);
    $length = $length eq '' || $length > $left ? $left : $length;
    my $n = round_half_away($length * $fps);
    return $n < 1 ? 1 : $n;
}

my $first = grid_index($from);
fail("--from $from_text does not lie on the frame grid of --fps $fps_text") unless defined $first;
my $frames = frame_count($from, $length_text eq '' ? '' : f32($length_text));

# The --from of a piece starting at capture frame k, or undef when none
# puts plx_karvel's frames on the capture's grid.
sub piece_from {
    my $k = shift;
    my $start = f32(($first + $k) / $fps);
    my $index = grid_index($start);
    return defined $index && $index == $first + $k ? $start : undef;
}

my @cuts = (0);
for my $s (@starts[1 .. 16]) {
    my $k = ceil(($s - $from) * $fps - 1e-6);
    $k++ while $k > 0 && $k < $frames && f32(($first + $k) / $fps) < $s;
    push @cuts, $k if $k > $cuts[-1] && $k < $frames;
}
push @cuts, $frames;

my $longest = ceil($frames / (2 * $slots));
my @bounds = (0);
for my $i (1 .. $#cuts) {
    my ($a, $b) = ($cuts[$i - 1], $cuts[$i]);
    my $parts = ceil(($b - $a) / $longest);
    push @bounds, map { $a + floor(($b - $a) * $_ / $parts) } 1 .. $parts;
}

# A cut that puts a piece off the grid moves a few frames.
my @pieces;
my @starts_at = @bounds[0 .. $#bounds - 1];
for my $i (0 .. $#starts_at) {
    my $k = $starts_at[$i];
    next if $i > 0 && $k <= $starts_at[$i - 1];
    my ($low, $high) = ($i > 0 ? $starts_at[$i - 1] + 1 : 0, $frames - 1);
    my $start;
    for my $shift (0, map { ($_, -$_) } 1 .. 8) {
        next if $k + $shift < $low || $k + $shift > $high || ($i == 0 && $shift != 0);
        $start = piece_from($k + $shift);
        if (defined $start) { $starts_at[$i] = $k + $shift; last; }
    }
    fail("no frame near demo second " . (($first + $k) / $fps) . " lies on the grid of --fps $fps_text") unless defined $start;
    push @pieces, [$starts_at[$i], $start];
}

printf "frames %d rate %.9g\n", $frames, $fps;
for my $i (0 .. $#pieces) {
    my ($k, $start) = @{$pieces[$i]};
    my $next = $i < $#pieces ? $pieces[$i + 1][0] : $frames;
    my $count = $next - $k;
    my $length = f32($count / $fps);
    fail("piece " . ($i + 1) . " cannot be cut to $count frames") unless frame_count($start, $length) == $count;
    printf "%d %d %d %.9g %.9g\n", $i + 1, $k, $count, $start, $length;
}
