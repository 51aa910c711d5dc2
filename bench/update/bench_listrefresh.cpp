// Times the refresh of a 500-voice list: the whole refresh, the download
// alone through the same client, and the difference, which is the time spent
// in the database (delete, inserts, language names, version, vacuum).

#include "app/appsettings.h"
#include "app/unitcommon.h"
#include "data/tdatamodule1.h"
#include "service/tmyhttpclass.h"
#include "support/testsupport.h"
#include "update/tupdatedocument.h"

#include <httplib.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// One line per voice: name, language, gender and 24000, ended by CRLF; i=0 gives "en-US-Standard-0
// en-US MALE 24000" and i=1 gives "en-GB-Wavenet-1 en-GB FEMALE 24000".
std::string voiceList(int count)
{
    static const char *const codes[] = {"en-US", "en-GB", "de-DE", "fr-FR", "es-ES", "it-IT", "ja-JP", "nl-NL"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string code = codes[i % 8];
        text += code + (i % 2 ? "-Wavenet-" : "-Standard-") + std::to_string(i) + ' ' + code +
                (i % 3 ? " FEMALE" : " MALE") + " 24000\r\n";
    }
    return text;
}

// Sorted copy, middle element; 15 rounds give index 7.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    constexpr int voices = 500;
    constexpr int rounds = 15;

    TempHome home;
    setAppSettings(AppSettings::defaults());
    TDataModule1 dm;
    DataModule1 = &dm;
    dm.DataModuleCreate();

    const std::string list = voiceList(voices);
    httplib::Server server;
    // Answers only POST on this path, with the same 500-line list every time.
    server.Post("/datadocuments/googleSoundList.txt",
                [&](const httplib::Request &, httplib::Response &res) { res.set_content(list, "text/plain"); });
    // The port is bound before the listening thread starts, and the yield loop waits until the
    // server runs, so the first request cannot arrive too early.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();
    // The refresh builds its download address from documenturl, so it reaches the local server.
    Unitcommon::documenturl = QStringLiteral("http://127.0.0.1:%1/datadocuments/").arg(port);

    std::vector<double> download, refresh;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Once ok is false, the && skips later calls, but their times are still pushed.
        ok = ok && !TmyHttpclass().http(Unitcommon::documenturl + "googleSoundList.txt").isEmpty();
        download.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        // Each round passes its own number, as a string, to the refresh.
        ok = ok && TUpdateDocument().getdocutmentfromwebgoogleSoundList(QString::number(round));
        refresh.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The server is stopped and joined, and the global cleared, before dm goes out of scope.
    server.stop();
    thread.join();
    DataModule1 = nullptr;
    if (!ok) {
        std::printf("a refresh failed\n");
        return 1;
    }

    const double d = median(download), r = median(refresh);
    std::printf("refresh of a %d-voice list, median of %d rounds\n", voices, rounds);
    std::printf("  whole refresh      %8.2f ms\n", r);
    std::printf("  download alone     %8.2f ms\n", d);
    // A difference of medians; for example a 40 ms refresh with a 12 ms download gives 28 ms of
    // database time.
    std::printf("  database time      %8.2f ms  (goal: well under 100 ms)\n", r - d);
    std::printf("  refresh / download %8.2f\n", r / d);
    return 0;
}
