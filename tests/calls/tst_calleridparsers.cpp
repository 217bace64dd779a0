// The caller-ID parsers on tables of cases: modem blocks fed at once and byte by byte, network
// lines, and the reduction of a delivered number to the integer the call log stores. Noise,
// lines cut short, overlong lines and control bytes must never give a wrong number.
#include "calls/callerid/modemstream.h"
#include "calls/callerid/networkparser.h"
#include "calls/phonenumber.h"

#include <QtTest>

using namespace calls;

namespace {

// Renders a call as status, number and unit date/time, e.g. "call present [4621234567] (0321
// 1405)", where DATE and TIME are joined by a space; private and withheld calls show an empty
// number.
QString describe(const CallerIdCall& c)
{
    return QStringLiteral("call %1 [%2] (%3)").arg(numberStatusName(c.status), c.number, c.unitDateTime);
}

// Ok and Error events become "ok" and "error"; any other event is described by its call.
QStringList describe(const QList<ModemStream::Event>& events)
{
    QStringList out;
    for (const auto& e : events) {
        if (e.kind == ModemStream::Event::Ok)
            out << QStringLiteral("ok");
        else if (e.kind == ModemStream::Event::Error)
            out << QStringLiteral("error");
        else
            out << describe(e.call);
    }
    return out;
}

// How a case's stream is closed once fed: None leaves it open, Quiet calls finishQuiet and
// PortGone calls finish.
enum class End { None, Quiet, PortGone };

// Bytes of a literal that holds NULs.
template <std::size_t N>
QByteArray raw(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 keeps every byte, embedded NULs included.
    return QByteArray(text, N - 1);
}

} // namespace

class TestCallerIdParsers : public QObject {
    Q_OBJECT

private slots:
    void modemStream_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("end");
        QTest::addColumn<QStringList>("expected");
        // The ending is held in an int column and compared with the enum's values when the case
        // runs.
        const int none = int(End::None), quiet = int(End::Quiet), gone = int(End::PortGone);

        QTest::newRow("block between rings") << QByteArray("RING\r\n\r\nDATE = 0321\r\nTIME = 1405\r\nNMBR = 4621234567\r\n"
                                                           "NAME = AHMET YILMAZ\r\n\r\nRING\r\n")
                                             << none << QStringList{"call present [4621234567] (0321 1405)"};
        QTest::newRow("no spaces, leading zero")
            << QByteArray("DATE=0321\r\nTIME=1405\r\nNMBR=04621234567\r\n\r\n") << none
            << QStringList{"call present [04621234567] (0321 1405)"};
        QTest::newRow("any order") << QByteArray("NMBR = +90 532 111 22 33\r\nTIME = 1405\r\nDATE = 0321\r\n\r\n") << none
                                   << QStringList{"call present [+90 532 111 22 33] (0321 1405)"};
        QTest::newRow("private") << QByteArray("DATE = 0321\r\nTIME = 1405\r\nNMBR = P\r\n\r\n") << none
                                 << QStringList{"call private [] (0321 1405)"};
        QTest::newRow("out of area") << QByteArray("DATE = 0321\r\nTIME = 1405\r\nNMBR = O\r\n\r\n") << none
                                     << QStringList{"call outofarea [] (0321 1405)"};
        QTest::newRow("withheld: no number, ended by ring")
            << QByteArray("DATE = 0321\r\nTIME = 1405\r\n\r\nRING\r\n") << none
            << QStringList{"call unavailable [] (0321 1405)"};
        QTest::newRow("withheld: no number, ended by quiet")
            << QByteArray("DATE = 0321\r\nTIME = 1405\r\n\r\n") << quiet << QStringList{"call unavailable [] (0321 1405)"};
        QTest::newRow("directory number") << QByteArray("DATE=0321\r\nTIME=1405\r\nDDN_NMBR=4621234567\r\n\r\n") << none
                                          << QStringList{"call present [4621234567] (0321 1405)"};
        // A DATE/TIME block that directly follows a block holding only a number is not a call of
        // its own: the number comes out with an empty date and time, and the RING after it adds no
        // withheld call.
        QTest::newRow("number first, date and time after a blank line")
            << QByteArray("RING\r\n\r\nNMBR = 4621234567\r\n\r\nDATE = 0321\r\nTIME = 1405\r\n\r\nRING\r\n") << none
            << QStringList{"call present [4621234567] ()"};
        // After a RING, a DATE/TIME block with no number is a new withheld call, ended here by the
        // quiet line.
        QTest::newRow("number first, then a withheld call")
            << QByteArray("NMBR = 111\r\n\r\nDATE = 0321\r\nTIME = 1405\r\n\r\nRING\r\nDATE = 0321\r\nTIME = 1406\r\n\r\n")
            << quiet << QStringList{"call present [111] ()", "call unavailable [] (0321 1406)"};
        // With no RING between them, the next block that holds a number is a second call with its
        // own date and time.
        QTest::newRow("number first, the next call without a ring")
            << QByteArray("NMBR = 111\r\n\r\nDATE = 0321\r\nTIME = 1405\r\n\r\nDATE = 0321\r\nTIME = 1406\r\nNMBR = 222\r\n\r\n")
            << none << QStringList{"call present [111] ()", "call present [222] (0321 1406)"};
        QTest::newRow("blank line after every field")
            << QByteArray("\r\nDATE = 0321\r\n\r\nTIME = 1405\r\n\r\nNMBR = 4621234567\r\n\r\n") << none
            << QStringList{"call present [4621234567] (0321 1405)"};
        // Line feeds only and no blank line between calls: a repeated DATE starts the next block.
        QTest::newRow("two blocks back to back")
            << QByteArray("DATE=0321\nTIME=1405\nNMBR=111\nDATE=0321\nTIME=1406\nNMBR=222\n\n") << none
            << QStringList{"call present [111] (0321 1405)", "call present [222] (0321 1406)"};
        QTest::newRow("carriage returns only") << QByteArray("DATE = 0321\rTIME = 1405\rNMBR = 4621234567\r\r") << none
                                               << QStringList{"call present [4621234567] (0321 1405)"};
        QTest::newRow("init answered") << QByteArray("AT+VCID=1\r\r\nOK\r\n") << none << QStringList{"ok"};
        QTest::newRow("init refused") << QByteArray("AT+VCID=1\r\r\nERROR\r\n") << none << QStringList{"error"};
        QTest::newRow("number ended by quiet") << QByteArray("DATE = 0321\r\nTIME = 1405\r\nNMBR = 4621234567\r\n")
                                               << quiet << QStringList{"call present [4621234567] (0321 1405)"};
        // A number cut off by the port closing is not reported, and the call comes out as
        // unavailable with the date and time it had.
        QTest::newRow("port gone inside the number")
            << QByteArray("DATE = 0321\r\nTIME = 1405\r\nNMBR = 46212") << gone
            << QStringList{"call unavailable [] (0321 1405)"};
        // A number line already complete is kept; the unfinished NAME line is ignored.
        QTest::newRow("port gone after the number line")
            << QByteArray("DATE = 0321\r\nTIME = 1405\r\nNMBR = 4621234567\r\nNAME = AH") << gone
            << QStringList{"call present [4621234567] (0321 1405)"};
        // The control bytes make the number unavailable, while the date before it is kept; the
        // block has no TIME.
        QTest::newRow("control bytes in the number")
            << raw("DATE = 0321\r\nNMBR = 46\x01" "21\x00" "234567\r\n\r\n") << none
            << QStringList{"call unavailable [] (0321)"};
        // With bytes in front of the label the line is not read as a number line, so no event is
        // given.
        QTest::newRow("control bytes before the label")
            << raw("\x00\xff\x01NMBR = 4621234567\r\n\r\n") << none << QStringList{};
        QTest::newRow("letters in the number") << QByteArray("NMBR = 46212X4567\r\n\r\n") << none
                                               << QStringList{"call unavailable [] ()"};
        QTest::newRow("too many digits") << QByteArray("NMBR = 123456789012345678901234\r\n\r\n") << none
                                         << QStringList{"call unavailable [] ()"};
        // A line this long is dropped whole, giving no call; inside a block, as the next case
        // shows, the block around it is still read.
        QTest::newRow("10 KB line is dropped")
            << (QByteArray("NMBR = ") + QByteArray(10240, '7') + "\r\n\r\n") << none << QStringList{};
        QTest::newRow("10 KB line inside a block")
            << (QByteArray("DATE = 0321\r\nTIME = 1405\r\n") + QByteArray(10240, 'x') + "\r\nNMBR = 4621234567\r\n\r\n")
            << none << QStringList{"call present [4621234567] (0321 1405)"};
        // Modem chatter, malformed fields, a lone RING and blank lines give no event at all.
        QTest::newRow("noise only") << QByteArray("CONNECT\r\n+++\r\nNO CARRIER\r\n=\r\n = 5\r\nRING\r\n\r\n") << none
                                    << QStringList{};
    }

    // Every case fed at once and one byte at a time: a block torn across reads reads the same.
    void modemStream()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, end);
        QFETCH(QStringList, expected);
        // A fresh stream for each pass, so fed at once or byte by byte both start from the same
        // state and must give the same events.
        for (bool byteByByte : {false, true}) {
            ModemStream s;
            QList<ModemStream::Event> events;
            if (byteByByte)
                for (char ch : bytes)
                    events += s.feed(QByteArrayView(&ch, 1));
            else
                events = s.feed(bytes);
            if (end == int(End::Quiet))
                events += s.finishQuiet();
            else if (end == int(End::PortGone))
                events += s.finish();
            QCOMPARE(describe(events), expected);
        }
    }

    // A line in *FIELD*value* pairs is read in any order; PRIVATE, OUT-OF-AREA and "-" give the
    // private, outofarea and unavailable states, and lines under any label other than "CID:" give
    // no call.
    void networkLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("expected"); // empty: no call

        QTest::newRow("call") << QByteArray("CID: *DATE*12122026*TIME*1405*LINE*-*NMBR*4621234567*MESG*NONE*NAME*AHMET*")
                              << "call present [4621234567] (12122026 1405)";
        QTest::newRow("other order, spaces")
            << QByteArray("  CID: *NMBR*0532 111 22 33*NAME*X*TIME*0930*DATE*01022026*\r") << "call present [0532 111 22 33] (01022026 0930)";
        QTest::newRow("private") << QByteArray("CID: *DATE*12122026*TIME*1405*LINE*-*NMBR*PRIVATE*MESG*NONE*NAME*-*")
                                 << "call private [] (12122026 1405)";
        QTest::newRow("out of area") << QByteArray("CID: *DATE*12122026*TIME*1405*NMBR*OUT-OF-AREA*NAME*-*")
                                     << "call outofarea [] (12122026 1405)";
        QTest::newRow("no number") << QByteArray("CID: *DATE*12122026*TIME*1405*NMBR*-*") << "call unavailable [] (12122026 1405)";
        QTest::newRow("call history is not a new call") << QByteArray("CIDLOG: *DATE*12122026*TIME*1405*NMBR*4621234567*") << "";
        QTest::newRow("greeting") << QByteArray("200 NCID Server: ncidd (NCID) 1.13") << "";
        QTest::newRow("info line") << QByteArray("CIDINFO: *LINE*-*RING*1*TIME*14:05:00*") << "";
        QTest::newRow("cut inside the number") << QByteArray("CID: *DATE*12122026*TIME*1405*NMBR*46212")
                                               << "call unavailable [] (12122026 1405)";
        QTest::newRow("two different numbers")
            << QByteArray("CID: *NMBR*4621234567*NMBR*5321112233*") << "call unavailable [] ()";
        // The control byte in DATE shows as '?', while the NUL in the number makes the call
        // unavailable.
        QTest::newRow("control bytes") << raw("CID: *DATE*1212\x01*NMBR*46\x00" "21*") << "call unavailable [] (1212?)";
        QTest::newRow("10 KB name") << (QByteArray("CID: *NMBR*4621234567*NAME*") + QByteArray(10240, 'A') + "*")
                                    << "call present [4621234567] ()";
        // Stars with no field names still make a call, but one with no number.
        QTest::newRow("10 KB of stars") << (QByteArray("CID: ") + QByteArray(10240, '*')) << "call unavailable [] ()";
        QTest::newRow("not the label") << QByteArray("CID*:*NMBR*4621234567*") << "";
    }

    void networkLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        const auto call = parseNetworkLine(line);
        QCOMPARE(call ? describe(*call) : QString(), expected);
    }

    // National numbers are reduced to ten digits: a trunk zero, +90 or 0090 is removed, both
    // together in "+90 (0462)", and 90 before exactly ten digits; other countries keep their
    // digits without + or 00, and no digits or all zeros give no value.
    void callerIdValue_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("expected"); // -1: none
        QTest::newRow("national") << "4621234567" << qint64(4621234567);
        QTest::newRow("trunk zero") << "04621234567" << qint64(4621234567);
        QTest::newRow("+90 with spaces") << "+90 462 123 45 67" << qint64(4621234567);
        QTest::newRow("0090 with dashes") << "0090-462-123-4567" << qint64(4621234567);
        QTest::newRow("+90 then trunk zero") << "+90 (0462) 123 45 67" << qint64(4621234567);
        QTest::newRow("parentheses and dots") << "(0532) 111.22.33" << qint64(5321112233);
        QTest::newRow("90 before ten digits") << "905321112233" << qint64(5321112233);
        QTest::newRow("90 before ten digits, trunk zero") << "0905321112233" << qint64(5321112233);
        QTest::newRow("eleven digits after 90 stay") << "9053211122334" << qint64(9053211122334);
        QTest::newRow("another country") << "+49 30 123456" << qint64(4930123456);
        QTest::newRow("another country by 00") << "004930123456" << qint64(4930123456);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("zeros") << "000" << qint64(-1);
        QTest::newRow("plus only") << "+" << qint64(-1);
        QTest::newRow("letters") << "46212X4567" << qint64(-1);
        QTest::newRow("too long for the column") << "1234567890123456789" << qint64(-1);
    }

    void callerIdValue()
    {
        QFETCH(QString, number);
        QFETCH(qint64, expected);
        const auto v = calls::callerIdValue(number);
        // An empty result compares as -1, matching the table's marker for no value.
        QCOMPARE(v ? *v : qint64(-1), expected);
    }
};

// A QCoreApplication is enough here, as the parsers use no widgets.
QTEST_GUILESS_MAIN(TestCallerIdParsers)
#include "tst_calleridparsers.moc"
