/*
 * Asks the desktop's screenshot portal over D-Bus for a picture and reads the file it names.
 * TakePortalScreenshot opens a bus connection of its own on a private main-loop context, calls
 * Screenshot, waits for the Response signal on the request path, and hands the returned URI to
 * ReadPortalFile, which checks, reads, deletes and decodes the file. A Request on the stack holds
 * everything the async callbacks write, and each wait runs the context until a flag is set or the
 * one shared deadline passes. Cleanup cancels outstanding work and iterates until every started
 * callback has run, so none outlives the Request.
 */
#include "display/ScreenshotPortal.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gio/gio.h>

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
// 256 MB, the largest file ReadPortalFile will read.
constexpr off_t kMaxFileBytes = off_t(256) << 20;

using Clock = std::chrono::steady_clock;

// Everything the callbacks touch; lives on TakePortalScreenshot's stack, which
// waits for every callback it started before returning.
struct Request {
    GMainContext* context = nullptr;
    GCancellable* cancellable = nullptr;
    Clock::time_point deadline;
    // Async operations started and not yet finished; each callback decrements it, and cleanup
    // iterates until it is zero.
    int pending = 0;

    GDBusConnection* connection = nullptr;
    GError* connectError = nullptr;
    bool connected = false;

    GVariant* callReply = nullptr;
    GError* callError = nullptr;
    bool called = false;

    bool answered = false;
    // Starts as neither 0 (success) nor 1 (cancelled), so a code that is never filled in reads as
    // a failure.
    guint32 code = 2;
    std::string uri;

    // Runs the context until `done` or the deadline; false at the deadline.
    bool WaitFor(const bool& done)
    {
        while (!done) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            // One timeout source per pass wakes the blocking iteration at the deadline; with 300
            // ms left it is a 300 ms source. It is destroyed after each pass, so sources do not
            // pile up when another event woke the loop first.
            GSource* wake = g_timeout_source_new(static_cast<guint>(left));
            g_source_set_callback(wake, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
            g_source_attach(wake, context);
            g_main_context_iteration(context, TRUE);
            g_source_destroy(wake);
            g_source_unref(wake);
        }
        return true;
    }
};

void OnConnected(GObject*, GAsyncResult* result, gpointer data)
{
    auto* request = static_cast<Request*>(data);
    // On failure the connection stays null and connectError holds the cause; `connected` only says
    // the callback ran.
    request->connection = g_dbus_connection_new_for_address_finish(result, &request->connectError);
    request->connected = true;
    --request->pending;
}

void OnCalled(GObject* source, GAsyncResult* result, gpointer data)
{
    auto* request = static_cast<Request*>(data);
    request->callReply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &request->callError);
    request->called = true;
    --request->pending;
}

void OnResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                gpointer data)
{
    auto* request = static_cast<Request*>(data);
    // Both subscriptions may see the Response; only the first one of the right type counts.
    if (request->answered || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})")))
        return;
    GVariant* results = nullptr;
    g_variant_get(parameters, "(u@a{sv})", &request->code, &results);
    const gchar* uri = nullptr;
    // "&s" borrows the string from `results`, so it is copied into request->uri before `results`
    // is released.
    if (request->code == 0 && g_variant_lookup(results, "uri", "&s", &uri))
        request->uri = uri;
    g_variant_unref(results);
    request->answered = true;
}

// The caller's unique name as the portal spells it in request paths.
std::string SenderPart(GDBusConnection* connection)
{
    // For example, ":1.42" becomes "1_42".
    std::string sender = g_dbus_connection_get_unique_name(connection);
    if (!sender.empty() && sender[0] == ':')
        sender.erase(0, 1);
    std::replace(sender.begin(), sender.end(), '.', '_');
    return sender;
}

std::string ErrorText(const GError* error) { return error && error->message ? error->message : "unknown error"; }

guint Subscribe(Request& request, const std::string& path)
{
    return g_dbus_connection_signal_subscribe(request.connection, kPortalName, "org.freedesktop.portal.Request",
                                              "Response", path.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                              &OnResponse, &request, nullptr);
}

bool HasDotPart(const std::string& path)
{
    // Splits on '/' and checks each part: "/tmp/../x.png" yields "", "tmp" and "..", so it is
    // true. Empty parts from a leading or doubled slash pass.
    size_t at = 0;
    while (at < path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string part = path.substr(at, end - at);
        if (part == "." || part == "..")
            return true;
        at = end + 1;
    }
    return false;
}

bool EndsWithPng(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    // Lowercased first, so ".PNG" counts too.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

} // namespace

bool ReadPortalFile(const std::string& uri, PngPicture& picture, std::string& why)
{
    gchar* host = nullptr;
    GError* error = nullptr;
    gchar* name = g_filename_from_uri(uri.c_str(), &host, &error);
    // A URI whose host is anything but localhost names no local file.
    const bool local = name && (!host || std::strcmp(host, "localhost") == 0);
    const std::string path = name ? name : "";
    g_free(name);
    g_free(host);
    g_clear_error(&error);
    if (!local) {
        why = "its answer \"" + uri + "\" is not a local file URI";
        return false;
    }
    if (!g_path_is_absolute(path.c_str()) || HasDotPart(path) || !EndsWithPng(path)) {
        why = "its file " + path + " is not an absolute path to a PNG file";
        return false;
    }
    // lstat does not follow links, so a symlink is not S_ISREG and is refused below.
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) {
        why = "its file " + path + " does not exist";
        return false;
    }
    // The owner must be the process's real user id.
    if (!S_ISREG(link.st_mode) || link.st_uid != getuid()) {
        why = "its file " + path + " is not a regular file of the player's own";
        return false;
    }
    if (link.st_size <= 0 || link.st_size > kMaxFileBytes) {
        why = "its file " + path + " has " + std::to_string(link.st_size) + " bytes";
        return false;
    }
    std::vector<unsigned char> bytes;
    // Non-blocking: a FIFO swapped in since the look above must not hang us.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat opened {};
    // The file opened must be the one looked at, not one swapped in since.
    if (fd < 0 || fstat(fd, &opened) != 0 || opened.st_dev != link.st_dev || opened.st_ino != link.st_ino) {
        if (fd >= 0)
            close(fd);
        why = "its file " + path + " cannot be opened";
        return false;
    }
    // The size is taken from the opened file rather than from the lstat.
    bytes.resize(static_cast<size_t>(opened.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    // A read error or early end leaves fewer bytes; only those read are kept and DecodePng judges
    // them.
    bytes.resize(got);
    // The file is deleted as soon as it is read and before decoding, so one that fails to decode
    // is removed as well.
    unlink(path.c_str());
    std::string reason;
    if (!DecodePng(std::move(bytes), picture, reason)) {
        why = "its file " + path + " is " + reason;
        return false;
    }
    return true;
}

PortalAnswer TakePortalScreenshot(const std::string& busAddress, std::chrono::milliseconds timeout)
{
    PortalAnswer answer;
    if (busAddress.empty()) {
        answer.why = "there is no session bus";
        return answer;
    }
    Request request;
    request.context = g_main_context_new();
    request.cancellable = g_cancellable_new();
    request.deadline = Clock::now() + timeout;
    // Made thread-default so the async callbacks and signals started below are dispatched on this
    // context, which only this function iterates.
    g_main_context_push_thread_default(request.context);

    guint subscriptions[2] = {0, 0};
    std::string handle;
    ++request.pending;
    // A new connection rather than a shared one, so closing it at the end touches nothing else;
    // the message-bus flag makes it register with the bus and get the unique name SenderPart
    // needs.
    g_dbus_connection_new_for_address(busAddress.c_str(),
                                      static_cast<GDBusConnectionFlags>(
                                          G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                                          | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                      nullptr, request.cancellable, &OnConnected, &request);
    if (!request.WaitFor(request.connected)) {
        answer.outcome = PortalOutcome::NoAnswer;
        answer.why = "the session bus did not answer";
    } else if (!request.connection) {
        answer.why = "the session bus cannot be reached (" + ErrorText(request.connectError) + ")";
    } else {
        // The answer comes as a signal on a path made of our name and a token
        // of ours: listen there before asking, or a quick answer is missed.
        const std::string token = "gloomcatcher" + std::to_string(g_random_int());
        const std::string predicted =
            std::string(kPortalPath) + "/request/" + SenderPart(request.connection) + "/" + token;
        subscriptions[0] = Subscribe(request, predicted);

        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
        // The portal builds the request path from handle_token, which is why `predicted` can be
        // subscribed to before the call; interactive false asks for no dialog.
        g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
        g_variant_builder_add(&options, "{sv}", "interactive", g_variant_new_boolean(FALSE));
        g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(FALSE));
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(request.deadline - Clock::now());
        ++request.pending;
        // NO_AUTO_START keeps a portal that is not running from being started, so it is reported
        // absent; the timeout is what remains of the deadline, at least 1 ms, so a deadline
        // already passed never yields a zero or negative timeout.
        g_dbus_connection_call(request.connection, kPortalName, kPortalPath, "org.freedesktop.portal.Screenshot",
                               "Screenshot", g_variant_new("(sa{sv})", "", &options), G_VARIANT_TYPE("(o)"),
                               G_DBUS_CALL_FLAGS_NO_AUTO_START, static_cast<int>(std::max<int64_t>(1, left.count())),
                               request.cancellable, &OnCalled, &request);
        if (!request.WaitFor(request.called)) {
            answer.outcome = PortalOutcome::NoAnswer;
            answer.why = "it did not answer within " + std::to_string(timeout.count()) + " ms";
        } else if (!request.callReply) {
            // Each of these errors means nothing answers the Screenshot call on this bus, reported
            // as Absent; any other failure is Other.
            const bool absent = g_error_matches(request.callError, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN)
                || g_error_matches(request.callError, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)
                || g_error_matches(request.callError, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD)
                || g_error_matches(request.callError, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_INTERFACE)
                || g_error_matches(request.callError, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT);
            answer.outcome = absent ? PortalOutcome::Absent : PortalOutcome::Other;
            answer.why = (absent ? "there is none on the session bus (" : "its call failed (")
                + ErrorText(request.callError) + ")";
        } else {
            const gchar* path = nullptr;
            // "&o" borrows the path from callReply, which lives until cleanup; `handle` copies it.
            g_variant_get(request.callReply, "(&o)", &path);
            handle = path;
            // Portals older than the token scheme answer on a path of their own.
            if (handle != predicted)
                subscriptions[1] = Subscribe(request, handle);
            if (!request.WaitFor(request.answered)) {
                answer.outcome = PortalOutcome::NoAnswer;
                answer.why = "it did not answer within " + std::to_string(timeout.count()) + " ms";
                // Withdraw the question, so no dialog turns up later.
                g_dbus_connection_call(request.connection, kPortalName, handle.c_str(),
                                       "org.freedesktop.portal.Request", "Close", nullptr, nullptr,
                                       G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, nullptr, nullptr);
                g_dbus_connection_flush_sync(request.connection, nullptr, nullptr);
            } else if (request.code == 1) {
                answer.outcome = PortalOutcome::Cancelled;
                answer.why = "it answered cancelled";
            } else if (request.code != 0) {
                answer.outcome = PortalOutcome::Other;
                answer.why = "it answered " + std::to_string(request.code) + " (refused or failed)";
            } else if (ReadPortalFile(request.uri, answer.picture, answer.why)) {
                answer.outcome = PortalOutcome::Picture;
            } else {
                answer.outcome = PortalOutcome::BadFile;
            }
        }
    }

    // Every callback started above runs before `request` goes away.
    g_cancellable_cancel(request.cancellable);
    while (request.pending > 0)
        g_main_context_iteration(request.context, TRUE);
    // An id is only non-zero once a connection exists, so the unsubscribe never sees a null
    // connection.
    for (guint id : subscriptions) {
        if (id)
            g_dbus_connection_signal_unsubscribe(request.connection, id);
    }
    if (request.connection) {
        g_dbus_connection_close_sync(request.connection, nullptr, nullptr);
        g_object_unref(request.connection);
    }
    // Non-blocking passes dispatch whatever closing the connection left queued on this context
    // before it is released.
    while (g_main_context_iteration(request.context, FALSE)) {
    }
    if (request.callReply)
        g_variant_unref(request.callReply);
    g_clear_error(&request.callError);
    g_clear_error(&request.connectError);
    g_object_unref(request.cancellable);
    // Popped before the unref, matching the push at the start.
    g_main_context_pop_thread_default(request.context);
    g_main_context_unref(request.context);
    return answer;
}
