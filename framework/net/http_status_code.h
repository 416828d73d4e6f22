/*
 * One macro list feeds both the enum and its name table, so a code is added or renamed in one
 * place and the two cannot drift apart. The list has to stand above both uses.
 */
#pragma once
// HTTP status codes with their names, for log lines ("StatusCode=NotFound"). A code without a
// name here prints as its number.

#include "framework/util/enum_table.h"

namespace fw {

// X is a macro supplied by whoever expands the list, applied to each pair of name and number. Each
// line but the last needs its backslash, and a // comment inside would swallow the rest of the
// list, because lines are joined before comments are removed.
#define FW_HTTP_STATUS_CODES(X)                                                                   \
    X(Continue, 100) X(SwitchingProtocols, 101) X(OK, 200) X(Created, 201) X(Accepted, 202)        \
    X(NonAuthoritativeInformation, 203) X(NoContent, 204) X(ResetContent, 205)                    \
    X(PartialContent, 206) X(MultipleChoices, 300) X(MovedPermanently, 301) X(Found, 302)         \
    X(SeeOther, 303) X(NotModified, 304) X(UseProxy, 305) X(Unused, 306)                          \
    X(TemporaryRedirect, 307) X(PermanentRedirect, 308) X(BadRequest, 400) X(Unauthorized, 401)   \
    X(PaymentRequired, 402) X(Forbidden, 403) X(NotFound, 404) X(MethodNotAllowed, 405)           \
    X(NotAcceptable, 406) X(ProxyAuthenticationRequired, 407) X(RequestTimeout, 408)              \
    X(Conflict, 409) X(Gone, 410) X(LengthRequired, 411) X(PreconditionFailed, 412)               \
    X(RequestEntityTooLarge, 413) X(RequestUriTooLong, 414) X(UnsupportedMediaType, 415)          \
    X(RequestedRangeNotSatisfiable, 416) X(ExpectationFailed, 417) X(MisdirectedRequest, 421)     \
    X(UnprocessableEntity, 422) X(Locked, 423) X(FailedDependency, 424) X(UpgradeRequired, 426)   \
    X(PreconditionRequired, 428) X(TooManyRequests, 429) X(RequestHeaderFieldsTooLarge, 431)      \
    X(UnavailableForLegalReasons, 451) X(InternalServerError, 500) X(NotImplemented, 501)         \
    X(BadGateway, 502) X(ServiceUnavailable, 503) X(GatewayTimeout, 504)                          \
    X(HttpVersionNotSupported, 505) X(VariantAlsoNegotiates, 506) X(InsufficientStorage, 507)     \
    X(LoopDetected, 508) X(NotExtended, 510) X(NetworkAuthenticationRequired, 511)

// The underlying type is int, so casting a code without a member, such as 418, is well defined and
// keeps its number.
enum class HttpStatusCode { FW_HTTP_STATUS_CODES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(HttpStatusCode, FW_HTTP_STATUS_CODES, Plain)

}  // namespace fw
