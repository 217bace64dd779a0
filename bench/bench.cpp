// The benchmarks: each measures the program's own code path and, in the same run, the bare
// database doing the same work through the same client library (the floor), and prints the
// median, the 99th percentile and the ratio of the medians beside the budget.
//
//   teravel_bench --socket PATH [--database teravel] [--runs N] [--only NAME[,NAME...]] [--list]
//                 [--program PATH/teravel --startup PATH/teravel_startup [--empty-socket PATH]]
// The start-up benchmarks need the program, the bare start-up and, for the empty database, a
// second server whose `teravel` database has the schema only. So does the memory line: the
// program's resident memory after it has opened every screen, on the big database against the
// empty one.
//
// Program and floor runs alternate, after a few warm-up runs of each, so that both see the same
// server caches. Nothing here is a pass/fail check: the figures go to docs/performance.md.
#include "workloads.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/settings.h"
#include "db/users.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Stats {
    double median = 0, p99 = 0;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    Stats s;
    if (v.empty())
        return s;
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    std::size_t rank = std::size_t(std::ceil(0.99 * double(v.size())));
    s.p99 = v[std::min(v.size(), std::max<std::size_t>(rank, 1)) - 1];
    return s;
}

struct Benchmark {
    QString name;
    QString what;
    double budget; // the ratio the design allows
    int runs;      // 0: the --runs given
    std::function<void()> program;
    std::function<void()> floor;
    std::function<void()> afterAll = {};
    std::function<void()> ideal = {}; // empty: the floor is the ideal
};

double timeOne(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The memory line: `teravel --memory-after-screens` logs in (name and password on standard
// input), opens every screen, scrolls each list to its end and prints its VmRSS and VmHWM (kB).
struct MemoryFigures {
    std::vector<double> rss, peak; // MiB, one per run
};

// A login of the benchmark's own, added for the run and removed after it: the program logs in
// through its login screen's check, and the passwords of the accounts already there are not
// known (they are stored hashed).
class BenchLogin {
public:
    explicit BenchLogin(db::Connection& c) : m_c(c)
    {
        const quint64 r[2] = {QRandomGenerator::system()->generate64(), QRandomGenerator::system()->generate64()};
        m_password = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(r), sizeof r).toHex());
        // A row left by a run that was stopped half-way goes first.
        m_c.exec(QStringLiteral("DELETE FROM `user` WHERE kodu = ?"), {name()});
        if (!db::addUser(m_c, name(), m_password))
            throw db::DataLayerError(QStringLiteral("the user %1 exists already").arg(name()));
        m_id = db::loginUserId(m_c, name(), m_password);
    }
    ~BenchLogin()
    {
        try {
            m_c.exec(QStringLiteral("DELETE FROM `user` WHERE id = ?"), {m_id});
        } catch (const db::AppError& e) {
            std::fprintf(stderr, "could not remove the benchmark's user: %s\n", qPrintable(e.text()));
        }
    }
    static QString name() { return QStringLiteral("bench_bellek"); }
    QByteArray stdinLines() const { return (name() + QLatin1Char('\n') + m_password + QLatin1Char('\n')).toUtf8(); }

private:
    db::Connection& m_c;
    QString m_password;
    int m_id = 0;
};

void runForMemory(const QString& program, const QString& config, const QString& runtimeDir, const BenchLogin& login,
                  MemoryFigures& into)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("--memory-after-screens")});
    p.write(login.stdinLines());
    p.closeWriteChannel();
    const bool ended = p.waitForFinished(300000);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    double rss = 0, peak = 0;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() == 3 && f[0] == QLatin1String("VmRSS"))
            rss = f[1].toDouble() / 1024;
        else if (f.size() == 3 && f[0] == QLatin1String("VmHWM"))
            peak = f[1].toDouble() / 1024;
    }
    if (!ended || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || rss <= 0) {
        p.kill();
        // The errors the screens showed, else the end of what the program said.
        const QStringList said = QString::fromLocal8Bit(p.readAllStandardError()).split(QLatin1Char('\n'));
        QStringList errors = said.filter(QRegularExpression(QStringLiteral("^error|^message: Kullanıcı")));
        if (errors.isEmpty())
            errors = said.mid(std::max<qsizetype>(0, said.size() - 20));
        throw db::DataLayerError(QStringLiteral("%1 --memory-after-screens failed: %2")
                                     .arg(program, errors.join(QLatin1Char('\n'))));
    }
    into.rss.push_back(rss);
    into.peak.push_back(peak);
}

} // namespace

int main(int argc, char* argv[])
{
    // The grids the benchmarks drive are real widgets, never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString socket, database = QStringLiteral("teravel"), emptySocket, startup, program;
    int runs = 200;
    QStringList only;
    bool list = false;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        auto next = [&] { return i + 1 < a.size() ? a[++i] : QString(); };
        if (a[i] == QLatin1String("--socket")) socket = next();
        else if (a[i] == QLatin1String("--database")) database = next();
        else if (a[i] == QLatin1String("--empty-socket")) emptySocket = next();
        else if (a[i] == QLatin1String("--program")) program = next();
        else if (a[i] == QLatin1String("--runs")) runs = next().toInt();
        else if (a[i] == QLatin1String("--only")) only = next().split(QLatin1Char(','));
        else if (a[i] == QLatin1String("--startup")) startup = next();
        else if (a[i] == QLatin1String("--list")) list = true;
        else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(a[i]));
            return 2;
        }
    }
    if (socket.isEmpty() || runs < 1) {
        std::fprintf(stderr, "usage: teravel_bench --socket PATH [--database NAME] [--runs N] [--only NAME,...] [--list]"
                             " [--program PATH --startup PATH [--empty-socket PATH]]\n");
        return 2;
    }

    db::ConnectionSettings s;
    s.socket = socket;
    s.user = QStringLiteral("root");
    s.database = database;
    db::Connection connection;
    QString error;
    if (!connection.open(s, &error)) {
        std::fprintf(stderr, "cannot connect: %s\n", qPrintable(error));
        return 1;
    }
    db::Connection::setMain(&connection);

    std::vector<Benchmark> all;
    std::unique_ptr<bench::Workloads> workloads; // owns the data sets the benchmarks use
    try {
        workloads = std::make_unique<bench::Workloads>(connection);
        for (const bench::Workload& x : workloads->all())
            all.push_back({x.name, x.what, x.budget, x.maxRuns > 0 ? std::min(runs, x.maxRuns) : 0, x.program, x.floor,
                           x.afterAll, x.ideal});
    } catch (const db::AppError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }

    // Start-up: whole program starts, fewer runs. The program (`teravel --quit-at-login`) reads
    // its stored settings, written here into a folder of its own for each server; the floor is
    // the bare Qt program.
    QTemporaryDir home;
    auto settingsFor = [&](const QString& name, const QString& sock) {
        const QString dir = home.filePath(name);
        QSettings s(dir + QStringLiteral("/Trovik/Lumen.conf"), QSettings::IniFormat);
        db::connectionSetting::host.store(s, QStringLiteral("localhost"));
        db::connectionSetting::port.store(s, 3306);
        db::connectionSetting::user.store(s, QStringLiteral("root"));
        db::connectionSetting::password.store(s, QString());
        db::connectionSetting::socket.store(s, sock);
        s.sync();
        return dir;
    };
    auto startProcess = [&](const QString& exe, const QStringList& args, const QString& config) {
        return [=, &home] {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
            p.setProcessEnvironment(env);
            p.start(exe, args);
            if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                throw db::DataLayerError(QStringLiteral("%1 failed: %2")
                                             .arg(exe, QString::fromLocal8Bit(p.readAllStandardError())));
        };
    };
    if (!startup.isEmpty() && !program.isEmpty()) {
        const QStringList quit{QStringLiteral("--quit-at-login")};
        const QString big = settingsFor(QStringLiteral("big"), socket);
        all.push_back({QStringLiteral("startup.big"),
                       QStringLiteral("start-up to the login screen, 1M-customer database"), 1.5, std::min(runs, 40),
                       startProcess(program, quit, big), startProcess(startup, {socket, database}, big)});
        if (!emptySocket.isEmpty()) {
            const QString small = settingsFor(QStringLiteral("empty"), emptySocket);
            all.push_back({QStringLiteral("startup.empty"),
                           QStringLiteral("start-up to the login screen, empty database"), 1.5, std::min(runs, 40),
                           startProcess(program, quit, small),
                           startProcess(startup, {emptySocket, QStringLiteral("teravel")}, small)});
        }
    }

    if (list) {
        for (const Benchmark& b : all)
            std::printf("%-20s %s\n", qPrintable(b.name), qPrintable(b.what));
        if (!program.isEmpty() && !emptySocket.isEmpty())
            std::printf("%-20s %s\n", "memory", "resident memory after every screen, against the empty database");
        return 0;
    }

    std::printf("Machine: %s, %s; Qt %s\n\n", qPrintable(QSysInfo::prettyProductName()),
                qPrintable(QSysInfo::currentCpuArchitecture()), qVersion());
    // The timings' table, when any timing is asked for.
    if (std::any_of(all.begin(), all.end(), [&only](const Benchmark& b) { return only.isEmpty() || only.contains(b.name); })) {
        std::printf("| benchmark | runs | program median ms | program p99 ms | floor median ms | ideal median ms |"
                    " program ÷ floor | program ÷ ideal | budget |\n");
        std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    }
    std::fflush(stdout);
    int status = 0;
    for (Benchmark& b : all) {
        if (!only.isEmpty() && !only.contains(b.name))
            continue;
        const int n = b.runs > 0 ? b.runs : runs;
        std::vector<double> program, floor, ideal;
        try {
            const int warmup = std::max(2, n / 20);
            for (int i = 0; i < warmup; ++i) {
                b.program();
                b.floor();
                if (b.ideal)
                    b.ideal();
            }
            for (int i = 0; i < n; ++i) {
                // alternate which goes first, so neither always runs right after the other
                if (i % 2) {
                    program.push_back(timeOne(b.program));
                    floor.push_back(timeOne(b.floor));
                    if (b.ideal)
                        ideal.push_back(timeOne(b.ideal));
                } else {
                    if (b.ideal)
                        ideal.push_back(timeOne(b.ideal));
                    floor.push_back(timeOne(b.floor));
                    program.push_back(timeOne(b.program));
                }
            }
            if (b.afterAll)
                b.afterAll();
        } catch (const db::AppError& e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(b.name), qPrintable(e.text()));
            status = 1;
            continue;
        }
        const Stats p = stats(program), f = stats(floor), id = b.ideal ? stats(ideal) : f;
        const double ratio = f.median > 0 ? p.median / f.median : 0;
        const double toIdeal = id.median > 0 ? p.median / id.median : 0;
        std::printf("| %s | %d | %.3f | %.3f | %.3f | %.3f | %.2f | %.2f%s | %.1f× |\n", qPrintable(b.name), n, p.median,
                    p.p99, f.median, id.median, ratio, toIdeal, toIdeal > b.budget ? " **over**" : "", b.budget);
        std::fflush(stdout);
    }
    std::printf("\n");

    // The memory line: a few runs on each database, alternating.
    const bool memory = (only.isEmpty() || only.contains(QStringLiteral("memory"))) && !program.isEmpty()
                        && !emptySocket.isEmpty();
    if (memory) {
        const int n = std::min(runs, 5);
        MemoryFigures big, small;
        try {
            db::ConnectionSettings es = s;
            es.socket = emptySocket;
            es.database = QStringLiteral("teravel");
            db::Connection emptyConnection(QStringLiteral("bench-empty"));
            if (!emptyConnection.open(es, &error))
                throw db::DataLayerError(QStringLiteral("cannot connect to the empty database: %1").arg(error));
            const BenchLogin bigLogin(connection), emptyLogin(emptyConnection);
            const QString bigConfig = settingsFor(QStringLiteral("big"), socket);
            const QString emptyConfig = settingsFor(QStringLiteral("empty"), emptySocket);
            for (int i = 0; i < n; ++i) {
                runForMemory(program, bigConfig, home.path(), bigLogin, big);
                runForMemory(program, emptyConfig, home.path(), emptyLogin, small);
            }
        } catch (const db::AppError& e) {
            std::fprintf(stderr, "memory: %s\n", qPrintable(e.text()));
            status = 1;
        }
        if (!big.rss.empty() && big.rss.size() == small.rss.size()) {
            std::printf("| memory | runs | 1M-customer database MiB | empty database MiB | ratio | budget |\n");
            std::printf("|---|---:|---:|---:|---:|---:|\n");
            const Stats br = stats(big.rss), sr = stats(small.rss), bp = stats(big.peak), sp = stats(small.peak);
            const double r = br.median / sr.median, rp = bp.median / sp.median;
            std::printf("| resident (VmRSS) | %d | %.1f | %.1f | %.2f%s | 2.0× |\n", int(big.rss.size()), br.median,
                        sr.median, r, r > 2 ? " **over**" : "");
            std::printf("| peak (VmHWM) | %d | %.1f | %.1f | %.2f | |\n\n", int(big.peak.size()), bp.median, sp.median,
                        rp);
        }
    }
    for (const Benchmark& b : all)
        if (only.isEmpty() || only.contains(b.name))
            std::printf("- `%s`: %s\n", qPrintable(b.name), qPrintable(b.what));
    if (memory)
        std::printf("- memory: the program's resident memory (medians) after logging in, opening every screen once"
                    " and scrolling each list to its end, against the same on the empty database\n");
    return status;
}
