#include "cpu_samples.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <link.h>
#include <sys/time.h>
#include <ucontext.h>
#include <vector>

enum {
    MAX_SAMPLES = 1 << 18,
    SAMPLE_DEPTH = 10,    // the interrupted instruction and its callers
    HANDLER_FRAMES = 4,   // room for the handler's own frames in a backtrace
};

// One sample: addresses from the interrupted instruction outwards.
struct Sample {
    uintptr_t frames[SAMPLE_DEPTH];
    int depth;
    int tag;
};

static Sample samples[MAX_SAMPLES];
static std::atomic<size_t> sample_count{0};
static const volatile int* sample_tag = nullptr;

static uintptr_t interrupted_at(const void* context)
{
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<uintptr_t>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

// The backtrace runs through the signal frame into the interrupted code;
// only the part from the interrupted instruction on is kept.
static void on_profile_tick(int, siginfo_t*, void* context)
{
    const size_t i = sample_count.fetch_add(1, std::memory_order_relaxed);
    if (i >= MAX_SAMPLES) return;
    Sample* sample = &samples[i];
    const uintptr_t pc = interrupted_at(context);
    void* trace[SAMPLE_DEPTH + HANDLER_FRAMES];
    const int n = backtrace(trace, SAMPLE_DEPTH + HANDLER_FRAMES);
    int from = 0;
    while (from < n && reinterpret_cast<uintptr_t>(trace[from]) != pc) ++from;
    sample->frames[0] = pc;
    sample->depth = 1;
    sample->tag = sample_tag ? *sample_tag : ANY_TAG;
    for (int k = from + 1; k < n && sample->depth < SAMPLE_DEPTH; ++k)
        sample->frames[sample->depth++] = reinterpret_cast<uintptr_t>(trace[k]);
}

static void set_timer(long microseconds)
{
    itimerval timer = {};
    timer.it_interval.tv_usec = microseconds;
    timer.it_value.tv_usec = microseconds;
    setitimer(ITIMER_PROF, &timer, nullptr);
}

void start_cpu_samples(const volatile int* tag)
{
    sample_tag = tag;
    void* prime[2];
    backtrace(prime, 2);  // loads the unwinder now, not inside the handler
    struct sigaction action = {};
    action.sa_sigaction = on_profile_tick;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPROF, &action, nullptr);
    set_timer(1000);
}

void stop_cpu_samples() { set_timer(0); }

// One loaded object's executable range.
struct CodeRange {
    uintptr_t begin, end;
    CodeOwner owner;
};

// The program itself comes without a name.
static CodeOwner owner_of_object(const char* name)
{
    if (!name || !*name) return CODE_OURS;
    static const char* const opengl[] = {"libGL", "libOpenGL", "libEGL", "glapi", "mesa", "dri", "gallium",
                                         "LLVM", "libdrm"};
    for (const char* part : opengl)
        if (std::strstr(name, part)) return CODE_OPENGL;
    return CODE_OTHER_LIBRARIES;
}

static int note_object(dl_phdr_info* info, size_t, void* data)
{
    auto* ranges = static_cast<std::vector<CodeRange>*>(data);
    const CodeOwner owner = owner_of_object(info->dlpi_name);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        ranges->push_back({begin, begin + segment.p_memsz, owner});
    }
    return 0;
}

// Code outside every loaded object is what the software rasteriser
// compiled at run time.
static CodeOwner owner_of(uintptr_t pc, const std::vector<CodeRange>& ranges)
{
    for (const CodeRange& range : ranges)
        if (pc >= range.begin && pc < range.end) return range.owner;
    return CODE_OPENGL;
}

// Time in a library routine (memcpy, sin, a lock) belongs to whoever
// called it: the nearest caller that is ours or OpenGL's.
static CodeOwner owner_of_sample(const Sample* sample, const std::vector<CodeRange>& ranges)
{
    for (int k = 0; k < sample->depth; ++k) {
        const CodeOwner owner = owner_of(sample->frames[k], ranges);
        if (owner != CODE_OTHER_LIBRARIES) return owner;
    }
    return CODE_OTHER_LIBRARIES;
}

SampleCounts count_cpu_samples(int tag)
{
    std::vector<CodeRange> ranges;
    dl_iterate_phdr(note_object, &ranges);
    SampleCounts result = {};
    const size_t taken = std::min<size_t>(sample_count.load(), MAX_SAMPLES);
    for (size_t i = 0; i < taken; ++i) {
        if (tag != ANY_TAG && samples[i].tag != tag) continue;
        ++result.counts[owner_of_sample(&samples[i], ranges)];
        ++result.total;
    }
    return result;
}
