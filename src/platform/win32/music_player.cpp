// The MP3 player on Windows: the Audio Compression Manager decodes the file
// a second at a time on a thread of the player's own, which keeps a few
// seconds queued on the wave-out device. Without a sound device the player
// takes every message and plays nothing.
#include "platform/music_player.h"

#include "platform/common/player_trace.h"
#include "platform/message_box.h"

#include "platform/win32/mp3_decoder.h"

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <string>
#include <thread>

namespace {

const int queued_pieces = 3;

// A block of sound and the header the device works from. The header points into samples and the
// device keeps the header's address, so a piece must stay where it is until it is done; a deque
// does not move its elements when others are added or removed at its ends.
struct Piece {
    std::vector<int16_t> samples;
    WAVEHDR header;
};

}  // namespace

// Shared by the callers and the playing thread. The atomics carry requests one way and the
// position the other, while file is changed only after the thread has been joined.
struct Player {
    std::string file;
    std::atomic<long> seek_to{-1};  // milliseconds asked for, -1 when none
    std::atomic<bool> stop{false};
    std::atomic<bool> held{false};  // paused by the demo
    std::atomic<double> position{-1.0};  // seconds into the file of what is heard, -1 when nothing is
    std::thread thread;
};

static HWAVEOUT open_device(const Mp3Decoder& decoder, HANDLE done)
{
    WAVEFORMATEX format = mp3_pcm_format(decoder);
    HWAVEOUT device = nullptr;
    // With CALLBACK_EVENT the device signals done when it finishes a block, which wakes the wait
    // in play.
    const MMRESULT result = waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0,
                                        CALLBACK_EVENT);
    if (result == MMSYSERR_NOERROR) return device;
    std::fprintf(stderr, "plx_karvel: no sound device (waveOutOpen error %u); playing without sound\n",
                 static_cast<unsigned>(result));
    return nullptr;
}

static bool queue_piece(HWAVEOUT device, Mp3Decoder* decoder, std::deque<Piece>* pieces)
{
    // The piece enters the queue before it is filled, so the addresses given to the device are its
    // final ones.
    pieces->emplace_back();
    Piece& piece = pieces->back();
    if (!mp3_decode_more(decoder, &piece.samples) || piece.samples.empty()) {
        pieces->pop_back();
        return false;
    }
    piece.header = {};
    piece.header.lpData = reinterpret_cast<LPSTR>(piece.samples.data());
    piece.header.dwBufferLength = static_cast<DWORD>(piece.samples.size() * 2);
    waveOutPrepareHeader(device, &piece.header, sizeof piece.header);
    waveOutWrite(device, &piece.header, sizeof piece.header);
    return true;
}

static void drop_played(HWAVEOUT device, std::deque<Piece>* pieces)
{
    // Blocks finish in the order they were written, so the first one not done ends the search.
    while (!pieces->empty() && (pieces->front().header.dwFlags & WHDR_DONE)) {
        waveOutUnprepareHeader(device, &pieces->front().header, sizeof(WAVEHDR));
        pieces->pop_front();
    }
}

static void drop_all(HWAVEOUT device, std::deque<Piece>* pieces)
{
    // The reset marks every queued block as done, which lets drop_played empty the queue, and sets
    // the device's sample count back to zero.
    waveOutReset(device);
    drop_played(device, pieces);
}

// Where the sound heard now stands: the second sought last plus what the
// device has played since.
static double heard_position(HWAVEOUT device, const Mp3Decoder& decoder, double from)
{
    MMTIME time = {};
    time.wType = TIME_SAMPLES;
    // A device may answer in another unit than the one asked for, changing wType; its number is
    // then no sample count.
    if (waveOutGetPosition(device, &time, sizeof time) != MMSYSERR_NOERROR || time.wType != TIME_SAMPLES) return from;
    return from + static_cast<double>(time.u.sample) / decoder.rate;
}

static void play(Player* player)
{
    Mp3Decoder decoder;
    std::string error;
    if (!mp3_open(&decoder, player->file.c_str(), &error)) {
        // Said in a box: a demo started by a double-click has no console.
        const std::string text = "Cannot play the music " + player->file + ": " + error +
                                 "\n\nThe demo plays on without sound. The file Music comes in the Karvel zip; "
                                 "unpack it again to get it back.";
        platform_message_box("Karvel", text.c_str());
        return;
    }
    HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT device = open_device(decoder, done);
    std::deque<Piece> pieces;
    bool more = device != nullptr;
    bool held = false;
    double from = 0.0;
    // Runs on after the last piece is decoded until the queue has played out. A seek arriving in
    // that time starts the decoding again.
    while (device && !player->stop && (more || !pieces.empty() || player->seek_to >= 0)) {
        // Taking and clearing the request in one step keeps a seek sent at this moment from being
        // lost.
        const long milliseconds = player->seek_to.exchange(-1);
        if (milliseconds >= 0) {
            drop_all(device, &pieces);
            mp3_seek_second(&decoder, static_cast<int>(milliseconds / 1000));
            // The decoder seeks by whole seconds, so the rest is dropped as samples: 2500 ms at
            // 44100 Hz seeks to second 2 and skips 500 * 44100 / 1000 = 22050 more.
            decoder.skip += milliseconds % 1000 * decoder.rate / 1000;
            from = milliseconds / 1000.0;
            more = true;
            held = !player->held;  // a reset device is paused or played again as asked
        }
        if (held != player->held) {
            held = player->held;
            if (held) waveOutPause(device);
            else waveOutRestart(device);
        }
        player->position = heard_position(device, decoder, from);
        while (more && static_cast<int>(pieces.size()) < queued_pieces) more = queue_piece(device, &decoder, &pieces);
        // The timeout lets stop, seek and pause requests be noticed within about 50 ms even when
        // no block finishes, as while paused.
        WaitForSingleObject(done, 50);
        drop_played(device, &pieces);
    }
    // Tells control_message_send that playing has ended, although the thread stays joinable.
    player->position = -1.0;
    if (device) {
        // The device cannot be closed while blocks are still queued on it.
        drop_all(device, &pieces);
        waveOutClose(device);
    }
    CloseHandle(done);
    mp3_close(&decoder);
}

// The flag is cleared only after the join, or the thread could miss it. A thread that ended by
// itself needs the join too, since assigning over a joinable std::thread terminates the program.
static void stop_playing(Player* player)
{
    player->stop = true;
    if (player->thread.joinable()) player->thread.join();
    player->stop = false;
}

int player_new(Player** player, void* /*options*/)
{
    *player = new Player;
    return 0;
}

void control_message_send(Player* player, int code)
{
    trace_player_message(code);
    if (!player) return;
    if (code == PLAYER_MSG_PLAY && !player->file.empty()) {
        stop_playing(player);
        // A seek or pause sent before this still counts: the new thread picks both up on its first
        // pass.
        player->thread = std::thread(play, player);
    }
    if (code == PLAYER_MSG_STOP) stop_playing(player);
    if (code == PLAYER_MSG_PAUSE || code == PLAYER_MSG_RESUME) player->held = code == PLAYER_MSG_PAUSE;
    if (code == PLAYER_MSG_STOP_CLOSE) {
        stop_playing(player);
        player->file.clear();
    }
}

void control_message_send(Player* player, int code, const char* text)
{
    trace_player_message(code, text);
    if (!player || code != PLAYER_MSG_OPEN) return;
    stop_playing(player);
    player->file = text;
}

void control_message_send(Player* player, int code, unsigned short first, unsigned short second)
{
    trace_player_message(code, first, second);
    if (!player) return;
    if (code == PLAYER_MSG_SEEK) player->seek_to = 1000L * first;
    if (code != PLAYER_MSG_SEEK_EXACT) return;
    // Seconds and milliseconds: 12 and 500 ask for 12500.
    player->seek_to = 1000L * first + second;
    // Played to its end, the player plays again from there.
    if (!player->file.empty() && player->position < 0.0 && player->thread.joinable()) {
        stop_playing(player);
        // Asked for again because the old thread may have taken the first request before it ended.
        player->seek_to = 1000L * first + second;
        player->thread = std::thread(play, player);
    }
}

double player_position(Player* player) { return player ? player->position.load() : -1.0; }

int player_delete(Player** player)
{
    if (!*player) return 1;
    // The thread works on the player's own fields, so it must have ended before they are freed.
    stop_playing(*player);
    delete *player;
    *player = nullptr;
    return 0;
}
