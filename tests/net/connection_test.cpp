// The socket layer against real loopback peers: lines, lost connections, queued output,
// connect failures and the connect deadline.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <thread>

#include "net/net_fixture.h"

namespace {

using Kelvor::Net::Connection;

// Collects the lines the module's callback receives for one record.
struct CallbackLines {
    // Filled by Take with each delivered line and cleared in every SetUp.
    static inline std::vector<std::string> lines;
    // Counts calls with a null line, which is how the layer reports a lost connection.
    static inline int lost = 0;
    static void Take(ConnectionRecord*, const char* line)
    {
        if (line == nullptr)
            ++lost;
        else
            lines.emplace_back(line);
    }
};

class ConnectionLayer : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        CallbackLines::lines.clear();
        CallbackLines::lost = 0;
        // Installs Take for the whole test and keeps the callback it replaced, so that TearDown
        // can put it back.
        m_Previous = connections_set_line_callback(CallbackLines::Take);
    }
    void TearDown() override
    {
        connections_set_line_callback(m_Previous);
        NetTest::TearDown();
    }
    ConnectionLineCallback_t m_Previous = nullptr;
};

TEST_F(ConnectionLayer, DeliversWholeNonEmptyLinesFromChunks)
{
    // The chunks split a CR LF pair, carry an empty line and cut PARTIAL in two. The three
    // expected lines show that line ends are joined across reads and empty lines are dropped.
    LocalPeer peer({Send("A\r"), PauseMs(50), Send("\nB\r\n\r\n"), PauseMs(50), Send("PART"), PauseMs(50),
                    Send("IAL\n")});
    ConnectionRecord* record = connection_open("127.0.0.1", peer.Port(), nullptr, nullptr, nullptr);
    ASSERT_NE(record, nullptr);
    // With no user given, the record starts as logged in.
    EXPECT_EQ(record->mode, MODE_LOGGED_IN);
    ASSERT_TRUE(PollUntil([] { return CallbackLines::lines.size() >= 3; }));
    EXPECT_EQ(CallbackLines::lines, (std::vector<std::string>{"A", "B", "PARTIAL"}));
    EXPECT_EQ(CallbackLines::lost, 0);
    connection_close(record);
}

TEST_F(ConnectionLayer, LostMidLineReportsLossAndNoPartialLine)
{
    // The peer closes after the start of a second line, and that part-line must never reach the
    // callback.
    LocalPeer peer({Send("WHOLE\nHALF A LI"), PauseMs(50), CloseConnection()});
    ConnectionRecord* record = connection_open("127.0.0.1", peer.Port(), nullptr, nullptr, nullptr);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(PollUntil([] { return CallbackLines::lost > 0; }));
    EXPECT_EQ(CallbackLines::lines, std::vector<std::string>{"WHOLE"});
    EXPECT_EQ(record->state, CONN_ERROR);
    // Once in CONN_ERROR, the record refuses writes with -1.
    EXPECT_EQ(connection_write(record, "X\n", 2), -1);
    connection_close(record);
}

TEST_F(ConnectionLayer, LinesLongerThanTheOldBufferArriveAndEndlessOnesEndTheConnection)
{
    const std::string longLine(50000, 'L');
    // No newline ever follows, so the held bytes pass kMaxHeld, and the layer ends the connection
    // with a message-too-long error instead of waiting.
    const std::string endless(LineFramer::kMaxHeld + 10, 'E');
    LocalPeer peer({Send(longLine + "\r\n"), PauseMs(100), Send(endless)});
    ConnectionRecord* record = connection_open("127.0.0.1", peer.Port(), nullptr, nullptr, nullptr);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(PollUntil([] { return CallbackLines::lost > 0; }, 10000));
    ASSERT_EQ(CallbackLines::lines.size(), 1u);
    EXPECT_EQ(CallbackLines::lines[0], longLine);
    EXPECT_EQ(last_socket_error(), "Message too long.");
    connection_close(record);
}

TEST_F(ConnectionLayer, OutputIsQueuedWholeAndSentInOrder)
{
    LocalPeer peer({PauseMs(300)}); // reads nothing for a while, then everything
    ConnectionRecord* record = connection_open("127.0.0.1", peer.Port(), nullptr, nullptr, nullptr);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(PollUntil([&] { return record->state == CONN_CONNECTED; }));
    const int small = 4096;
    // A small kernel send buffer makes the socket stop taking data early, so writes start going to
    // the queue and the state turns CONN_OUTPUT_PENDING.
    setsockopt(record->socket, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    std::string expected;
    bool queued = false;
    // Up to 4000 lines of about 210 bytes each. The loop stops after the first write that had to
    // queue, and every line written so far must reach the peer in order.
    for (int i = 0; i < 4000 && !queued; ++i) {
        const std::string line = "LINE " + std::to_string(i) + " " + std::string(200, 'q') + "\n";
        const int sent = connection_printf(record, "%s", line.c_str());
        ASSERT_GE(sent, 0);
        expected += line;
        queued = record->state == CONN_OUTPUT_PENDING;
    }
    ASSERT_TRUE(queued) << "the socket took everything; the queue was never used";
    // A return to CONN_CONNECTED means the queue was drained once the peer began reading.
    ASSERT_TRUE(PollUntil([&] { return record->state == CONN_CONNECTED; }, 10000));
    ASSERT_TRUE(PollUntil([&] { return peer.Received().size() >= expected.size(); }, 5000));
    EXPECT_EQ(peer.Received(), expected);
    connection_close(record);
}

TEST_F(ConnectionLayer, QueueBeyondTheCapClosesTheConnectionAsLost)
{
    LocalPeer peer({PauseMs(3000)});
    ConnectionRecord* record = connection_open("127.0.0.1", peer.Port(), nullptr, nullptr, nullptr);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(PollUntil([&] { return record->state == CONN_CONNECTED; }));
    const std::string block(64 * 1024, 'w');
    int result = 0;
    // At most 200 blocks of 64 KiB, 12.5 MiB in all, go to a peer that reads nothing for three
    // seconds. The first write that would pass the queue's cap returns -1.
    for (int i = 0; i < 200 && result >= 0; ++i) result = connection_write(record, block.data(), block.size());
    EXPECT_EQ(result, -1);
    EXPECT_EQ(record->state, CONN_ERROR);
    // The loss also reaches the line callback as a null line.
    ASSERT_TRUE(PollUntil([] { return CallbackLines::lost > 0; }));
    connection_close(record);
}

TEST_F(ConnectionLayer, WritingToAClosedPeerRaisesNoSignal)
{
    // Without MSG_NOSIGNAL this test dies of SIGPIPE.
    auto previous = std::signal(SIGPIPE, SIG_DFL);
    LocalPeer peer({CloseConnection()});
    ConnectionRecord* record = connection_open("127.0.0.1", peer.Port(), nullptr, nullptr, nullptr);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(PollUntil([&] { return record->state != CONN_CONNECTING; }));
    ASSERT_TRUE(peer.WaitDone());
    int result = 0;
    // The first writes can still be taken before the close is seen, so writing continues, with
    // short pauses, until one fails, for up to 100 tries.
    for (int i = 0; i < 100 && result >= 0; ++i) {
        result = connection_printf(record, "PING %d\n", i);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(result, -1);
    std::signal(SIGPIPE, previous);
    connection_close(record);
}

TEST_F(ConnectionLayer, FailuresToOpenSayWhy)
{
    int port = 0;
    // This port was free a moment ago and now has no listener, so a connect to it is refused.
    const int listener = socket_listen(&port);
    ASSERT_GE(listener, 0);
    ::close(listener); // nothing listens there any more

    RecordingOwner owner;
    Connection refused(&owner);
    // The last argument is the connect deadline in seconds, as SilentServerTimesOut shows with
    // 0.4.
    EXPECT_FALSE(refused.connect("127.0.0.1", port, nullptr, nullptr, nullptr, 2));
    EXPECT_EQ(refused.errorText(), "Connection refused.");
    EXPECT_FALSE(refused.isOpen());

    Connection unknown(&owner);
    EXPECT_FALSE(unknown.connect(kUnresolvableHost, 1, nullptr, nullptr, nullptr, 2));
    EXPECT_EQ(unknown.errorText(), "Host not found.");
    EXPECT_FALSE(unknown.isOpen());
    // Neither failed connect reports a close to the owner.
    EXPECT_EQ(owner.Closes(), 0);
}

TEST_F(ConnectionLayer, ClosingARegistryRecordClosesARedirectNobodyTookOver)
{
    LocalPeer login(std::vector<PeerStep>{});
    LocalPeer registry({Send("HOST 127.0.0.1 PORT " + std::to_string(login.Port()) + "\r\n")});
    // The "registry" prefix on the host makes this a registry record. The registry peer answers
    // with a HOST ... PORT line that names the login peer.
    ConnectionRecord* record = connection_open("registry127.0.0.1", registry.Port(), "bob", "pw", nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->registry);
    EXPECT_EQ(record->mode, MODE_REGISTRY);
    ASSERT_TRUE(PollUntil([&] { return record->redirect != nullptr; }));
    ConnectionRecord* redirect = record->redirect;
    // Once the redirect exists, the registry record itself sits idle.
    EXPECT_EQ(record->state, CONN_IDLE);
    EXPECT_FALSE(redirect->registry);
    EXPECT_EQ(redirect->mode, MODE_LOGIN);
    // No one took over the redirect, so closing its registry record closes the redirect as well,
    // and the login peer sees its end closed.
    connection_close(record);
    EXPECT_EQ(redirect->state, CONN_CLOSED);
    EXPECT_TRUE(PollUntil([&] { return login.PeerClosed(); }));
}

// The far end of one connection, played by the test thread itself: accepted at once (the
// kernel completes a loopback connect), read only when the test says so.
class RawPeer {
public:
    // Listens on a port chosen by socket_listen; the connection is taken only when the test calls
    // Accept.
    RawPeer() { m_Listener = socket_listen(&m_Port); }
    ~RawPeer()
    {
        if (m_Socket >= 0) ::close(m_Socket);
        if (m_Listener >= 0) ::close(m_Listener);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    int Port() const { return m_Port; }
    bool Accept() { return (m_Socket = socket_accept(m_Listener, nullptr, nullptr)) >= 0; }
    // Leaves the listener open. Closing with unread data makes the kernel reset the connection,
    // which the layer reports as reset by peer.
    void Close()
    {
        ::close(m_Socket);
        m_Socket = -1;
    }

private:
    int m_Listener = -1;
    int m_Port = 0;
    int m_Socket = -1;
};

// Writes until the record has to queue, with a small send buffer so that it happens soon.
bool FillUntilQueued(ConnectionRecord* record)
{
    const int small = 4096;
    setsockopt(record->socket, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    const std::string line = std::string(1000, 'q') + "\n";
    // Gives up after 10000 lines of 1001 bytes each, and returns false at once if any write fails.
    for (int i = 0; i < 10000 && record->state != CONN_OUTPUT_PENDING; ++i)
        if (connection_write(record, line.data(), line.size()) < 0) return false;
    return record->state == CONN_OUTPUT_PENDING;
}

TEST_F(ConnectionLayer, EveryLossIsReportedOnceWithItsText)
{
    const std::string block(64 * 1024, 'w');
    struct Case {
        const char* name;
        bool connectFirst; // runs passes until connected before `lose`
        std::function<void(ConnectionRecord*, RawPeer&)> lose;
        const char* text;
    } cases[] = {
        {"peer closes", true, [](ConnectionRecord*, RawPeer& peer) { peer.Close(); },
         "Connection reset by peer."},
        {"peer closes while output is queued", true,
         [](ConnectionRecord* record, RawPeer& peer) {
             ASSERT_TRUE(FillUntilQueued(record));
             peer.Close(); // with bytes unread: the connection is reset
         },
         "Connection reset by peer."},
        {"queue overflows while connected", true,
         [&](ConnectionRecord* record, RawPeer&) {
             int result = 0;
             for (int i = 0; i < 200 && result >= 0; ++i)
                 result = connection_write(record, block.data(), block.size());
             EXPECT_EQ(result, -1);
         },
         "No buffer space available."},
        {"queue overflows while connecting", false,
         [](ConnectionRecord* record, RawPeer&) {
             ASSERT_EQ(record->state, CONN_CONNECTING);
             // Each half is just over half of kMaxQueuedOutput, so the first is held and the two
             // together pass the cap.
             const std::string half(kMaxQueuedOutput / 2 + 1, 'c');
             EXPECT_EQ(connection_write(record, half.data(), half.size()), 0); // held for later
             EXPECT_EQ(connection_write(record, half.data(), half.size()), -1);
         },
         "No buffer space available."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallbackLines::lost = 0;
        RawPeer peer;
        ConnectionRecord* record = connection_open("127.0.0.1", peer.Port(), nullptr, nullptr, nullptr);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(peer.Accept());
        if (c.connectFirst) {
            ASSERT_TRUE(PollUntil([&] { return record->state == CONN_CONNECTED; }));
        }
        c.lose(record, peer);
        // A failed ASSERT inside lose only returns from the lambda, so this stops the case before
        // it waits for a loss that was never caused.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PollUntil([] { return CallbackLines::lost > 0; }, 10000));
        EXPECT_EQ(last_socket_error(), c.text);
        EXPECT_EQ(record->state, CONN_ERROR);
        EXPECT_EQ(connection_write(record, "LATE\n", 5), -1);
        // Five zero-timeout passes give the layer the chance to report the same loss again; the
        // count must stay at one.
        connections_set_timeout_ms(0);
        for (int pass = 0; pass < 5; ++pass) connections_poll();
        connections_set_timeout(1);
        EXPECT_EQ(CallbackLines::lost, 1);
        connection_close(record);
    }
}

TEST(SocketErrors, TableTextsAndUnknownNumbers)
{
    // Texts are looked up by number, and an unknown number is printed with its value.
    // socket_error_code maps a local errno into the same numbering.
    EXPECT_EQ(socket_error_string(10061), "Connection refused.");
    EXPECT_EQ(socket_error_string(11001), "Host not found.");
    EXPECT_EQ(socket_error_string(12345), "Unkown error: 12345");
    EXPECT_EQ(socket_error_string(socket_error_code(ECONNRESET)), "Connection reset by peer.");
}

class ConnectPhase : public NetTest {};

TEST_F(ConnectPhase, WithoutUserEndsOnceConnectedAndOpenConnectsAreNoOps)
{
    LocalPeer peer({Send("HELLO\r\n")});
    RecordingOwner owner;
    Connection connection(&owner);
    ASSERT_TRUE(connection.connect("127.0.0.1", peer.Port(), nullptr, nullptr, nullptr, 2));
    EXPECT_TRUE(connection.isOpen());
    // Port 1 would fail to connect, so true here shows that connect on an open Connection does
    // nothing.
    EXPECT_TRUE(connection.connect("127.0.0.1", 1, nullptr, nullptr, nullptr, 2)); // already open
    ASSERT_TRUE(PollUntil([&] { return !owner.Lines().empty(); }));
    EXPECT_EQ(owner.Lines(), std::vector<std::string>{"HELLO"});

    // receive sends the line to the peer with a newline added.
    connection.receive("GETTIME|A=1");
    ASSERT_TRUE(PollUntil([&] { return peer.Received() == "GETTIME|A=1\n"; }));
    connection.disconnect();
    EXPECT_FALSE(connection.isOpen());
    // disconnect tells the owner of the close once, and the later receive finds nothing open.
    EXPECT_EQ(owner.Closes(), 1);
    connection.receive("DROPPED"); // not open: dropped without harm
}

TEST_F(ConnectPhase, SilentServerTimesOut)
{
    // This peer never sends anything, so the login dialogue cannot finish before the deadline.
    LocalPeer peer(std::vector<PeerStep>{});
    RecordingOwner owner;
    Connection connection(&owner);
    const uint32_t start = GetTime();
    EXPECT_FALSE(connection.connect("127.0.0.1", peer.Port(), kUser, Prepared().c_str(), nullptr, 0.4));
    const uint32_t took = GetTime() - start;
    EXPECT_EQ(connection.errorText(), "Connection timed out");
    EXPECT_FALSE(connection.isOpen());
    // The 0.4 second deadline is 400 ms; the check accepts an end at 350 ms or later.
    EXPECT_GE(took, 350u);
    EXPECT_LT(took, 5000u); // bounded by the deadline, not by a one-second pass or more
}

TEST_F(ConnectPhase, LostConnectionDuringTheDialogueFailsAndTellsTheOwner)
{
    // The peer breaks off mid-line after the client's PROTOCOL answer, so the connection is lost
    // before login completes.
    LocalPeer peer({Send("LOGIN\r\n"), ExpectLine("PROTOCOL 0.1\n"), Send("PROTO"), CloseConnection()});
    RecordingOwner owner;
    Connection connection(&owner);
    EXPECT_FALSE(connection.connect("127.0.0.1", peer.Port(), kUser, Prepared().c_str(), nullptr, 3));
    EXPECT_FALSE(connection.isOpen());
    // Unlike the refused and unknown-host failures, this failure tells the owner of the close
    // once, and the cut "PROTO" never arrives as a line.
    EXPECT_EQ(owner.Closes(), 1);
    EXPECT_TRUE(owner.Lines().empty());
    // An empty Failure means the peer saw every line it expected.
    EXPECT_EQ(peer.Failure(), "");
}

TEST_F(ConnectPhase, PeerClosingAfterLoginTellsTheOwnerOnceAndLaterSendsAreDropped)
{
    // The peer closes once the client has spoken, so the loss comes after the connect phase.
    LocalPeer peer(Concat(LoginSteps(), {ExpectLine("BYE\n"), Send("HELLO\r\n"), CloseConnection()}));
    RecordingOwner owner;
    Connection connection(&owner);
    ASSERT_TRUE(connection.connect("127.0.0.1", peer.Port(), kUser, Prepared().c_str(), nullptr, 10))
        << connection.errorText() << " " << peer.Failure();
    connection.receive("BYE");
    ASSERT_TRUE(PollUntil([&] { return owner.Closes() > 0; }));
    EXPECT_EQ(owner.Lines(), std::vector<std::string>{"HELLO"});
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(connection.record(), nullptr);

    connection.receive("LATE|N=1"); // dropped: nothing is open
    // These passes give the layer the chance to send LATE or to report a second close.
    connections_set_timeout_ms(0);
    for (int pass = 0; pass < 5; ++pass) connections_poll();
    connections_set_timeout(1);
    // A disconnect after the loss leaves the close count at one.
    connection.disconnect();
    EXPECT_EQ(owner.Closes(), 1);
    EXPECT_EQ(peer.Received().find("LATE"), std::string::npos);
    EXPECT_EQ(peer.Failure(), "");
}

TEST_F(ConnectPhase, SendsFromAnotherThreadWhileThePollerFlushes)
{
    LocalPeer peer({PauseMs(200)});
    RecordingOwner owner;
    Connection connection(&owner);
    ASSERT_TRUE(connection.connect("127.0.0.1", peer.Port(), nullptr, nullptr, nullptr, 2));
    std::string expected;
    // 3000 lines of a little over 300 bytes each, nearly a megabyte in all, built in the order the
    // sender thread sends them.
    for (int i = 0; i < 3000; ++i) expected += "REQUEST|N=" + std::to_string(i) + "|PAD=" + std::string(300, 'p') + "\n";
    std::atomic<bool> sent{false};
    // Sends from a second thread while this thread waits. The peer must get every line whole and
    // in order, with none interleaved.
    std::thread sender([&] {
        for (int i = 0; i < 3000; ++i)
            connection.receive("REQUEST|N=" + std::to_string(i) + "|PAD=" + std::string(300, 'p'));
        sent = true;
    });
    ASSERT_TRUE(PollUntil([&] { return sent && peer.Received().size() >= expected.size(); }, 15000));
    sender.join();
    EXPECT_EQ(peer.Received(), expected);
    EXPECT_TRUE(connection.isOpen());
}

} // namespace
