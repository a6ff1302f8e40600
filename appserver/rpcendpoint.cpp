/*
 * Serves the RPC over HTTP with two POST endpoints and a handler for httplib's own errors. A
 * client first posts to /datasnap/handshake, which checks the protocol version, binds a session
 * context from "machine", "user" and "password" through baglamOku, and returns a session id from
 * the SessionStore. It then posts to /datasnap/call with that id in the Tsm-Session header, and
 * the call is dispatched through YontemKatalogu. Every handler is wrapped by korumali, so each
 * failure, and each error reply httplib makes itself, leaves in the same
 * {"error":{"class","message"}} shape written by rpcHatasiYaz.
 */
#include "appserver/rpcendpoint.h"

#include "appserver/jsonout.h"
#include "appserver/rpcerror.h"
#include "appserver/sessionstore.h"
#include "appserver/sinirlisunucu.h"
#include "appserver/yetki.h"
#include "appserver/yontemkatalogu.h"

#include "platform/wire/wiretypes.h"

#include <httplib.h>

#include <boost/json/parse.hpp>

#include <limits>

namespace json = boost::json;

namespace appserver {
namespace {

constexpr const char *jsonTuru = "application/json";

// A parse failure and a body that is valid JSON but not an object are both protocol errors. The
// message includes the parser's own text in the first case.
json::object govdeNesnesi(const std::string &govde)
{
    json::error_code ec;
    json::value v = json::parse(govde, ec);
    if (ec)
        throw RpcError::protocol("İstek gövdesi geçerli bir JSON değil: " + ec.message());
    if (!v.is_object())
        throw RpcError::protocol("İstek gövdesi bir JSON nesnesi olmalıdır");
    // Moves the object out of the parsed value to avoid copying the request's members.
    return std::move(v.get_object());
}

// The optional members that bind a session: "machine", and once logged in
// "user" and "password". A session without them may call only what needs no user.
OturumBaglami baglamOku(const json::object &o, Storage &storage)
{
    OturumBaglami b;
    if (const json::value *m = o.if_contains("machine")) {
        if (!m->is_string() || m->get_string().size() > 200)
            throw RpcError::protocol("\"machine\" en çok 200 karakterlik bir metin olmalıdır");
        b.makine = std::string(m->get_string());
    }
    const json::value *u = o.if_contains("user");
    // With no "user" the context holds at most the machine name. Once "user" is present, the
    // password and a machine name are both required.
    if (!u)
        return b;
    const json::value *p = o.if_contains("password");
    // Rejects a user id that does not fit in int before narrowing it, so the int conversion below
    // cannot wrap.
    if (!u->is_int64() || u->get_int64() <= 0 || u->get_int64() > std::numeric_limits<int>::max() || !p
        || !p->is_string() || b.makine.empty())
        throw RpcError::protocol("\"user\" pozitif bir tamsayı olmalı, \"password\" ve \"machine\" ile gelmelidir");
    return oturumuBagla(storage, b.makine, int(u->get_int64()), std::string(p->get_string()));
}

// Every failure of a handler becomes an error reply; nothing escapes to the pool thread.
template<class F> SinirliSunucu::GovdeliIsleyici korumali(F f)
{
    // Captures the handler by value, so the returned function stays valid after rpcUclariniKur
    // returns. An RpcError keeps its own status and class, and any other std::exception becomes a
    // 500 EServerError.
    return [f](const httplib::Request &req, const std::string &govde, httplib::Response &res) {
        try {
            f(req, govde, res);
        } catch (const RpcError &e) {
            rpcHatasiYaz(res, e.status(), e.errorClass(), e.what());
        } catch (const std::exception &e) {
            rpcHatasiYaz(res, 500, "EServerError", std::string("Sunucu hatası: ") + e.what());
        }
    };
}

} // namespace

void rpcHatasiYaz(httplib::Response &res, int status, std::string_view sinif, std::string_view mesaj)
{
    // Builds the reply by hand, passing class and message through jsonout::string for quoting, so
    // the error shape does not depend on the JSON library.
    std::string govde = "{\"error\":{\"class\":";
    jsonout::string(govde, sinif);
    govde.append(",\"message\":");
    jsonout::string(govde, mesaj);
    govde.append("}}");
    res.status = status;
    res.set_content(govde, jsonTuru);
}

void rpcUclariniKur(SinirliSunucu &http, const YontemKatalogu &katalog, Storage &storage, SessionStore &sessions,
                    const ServerOptions &options)
{
    http.postEkle(
        "/datasnap/handshake",
        korumali([&sessions, &storage](const httplib::Request &, const std::string &istek, httplib::Response &res) {
            const json::object o = govdeNesnesi(istek);
            const json::value *p = o.if_contains("protocol");
            // Requires the exact protocol version as an integer. A missing value, a string, or
            // another number all fail with the expected version in the message.
            if (!p || !p->is_int64() || p->get_int64() != wire::protocolVersion)
                throw RpcError::protocol("Desteklenmeyen protokol sürümü; beklenen: "
                                         + std::to_string(wire::protocolVersion));
            OturumBaglami baglam = baglamOku(o, storage);
            std::string govde = "{\"server\":";
            jsonout::string(govde, wire::serverClassName);
            govde.append(",\"protocol\":");
            jsonout::integer(govde, wire::protocolVersion);
            govde.append(",\"session\":");
            // Creates the session only after the context has bound without throwing, so a failed
            // login leaves no session behind.
            jsonout::string(govde, sessions.create(std::move(baglam)));
            govde.push_back('}');
            res.set_content(govde, jsonTuru);
        }));

    http.postEkle("/datasnap/call",
                  korumali([&katalog, &storage, &sessions, &options](const httplib::Request &req,
                                                                     const std::string &govde, httplib::Response &res) {
                      const std::string oturum = req.get_header_value("Tsm-Session");
                      if (oturum.empty())
                          throw RpcError::session("Oturum yok: Tsm-Session başlığı gönderilmedi");
                      // touch both looks the session up and keeps it alive. An empty result covers
                      // unknown ids as well as expired ones.
                      const std::optional<OturumBaglami> baglam = sessions.touch(oturum);
                      if (!baglam)
                          throw RpcError::session("Oturum bilinmiyor ya da süresi doldu");
                      const json::object o = govdeNesnesi(govde);
                      static const json::value yok;
                      const json::value *komut = o.if_contains("command");
                      const json::value *params = o.if_contains("params");
                      // Moved, not copied: a search reply can be megabytes.
                      res.body = katalog.cagir(komut ? *komut : yok, params ? *params : yok, storage, options, *baglam);
                      res.set_header("Content-Type", jsonTuru);
                  }));

    // Replies httplib makes on its own (an unknown path, a request it cannot parse) get the error form too.
    http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request &req, httplib::Response &res) {
            // Leaves alone any reply that already has a body, including those from rpcHatasiYaz in
            // the handlers, and gives the error form only to httplib's bare status replies.
            if (!res.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            if (res.status == 413)
                rpcHatasiYaz(res, 413, "EProtocolError", "İstek gövdesi çok büyük (en çok 8 MiB)");
            else if (res.status == 404)
                rpcHatasiYaz(res, 404, "EMethodNotFound", "Bilinmeyen adres: " + req.path);
            else
                rpcHatasiYaz(res, res.status, "EProtocolError", "İstek işlenemedi");
            return httplib::Server::HandlerResponse::Handled;
        }));
}

} // namespace appserver
