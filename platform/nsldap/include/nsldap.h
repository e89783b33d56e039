/* NSLDAP32V11.dll: the LDAP client library's C interface.
   LDAPv3 simple bind and search over TCP; every call is stdcall. */
#ifndef NSLDAP_H
#define NSLDAP_H

#ifdef _WIN32
#include <winsock2.h> /* struct timeval */
#define LDAP_CALL __stdcall
#else
#include <sys/time.h>
#define LDAP_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ldap LDAP;             /* one connection */
typedef struct ldapmsg LDAPMessage;   /* a chain of search results */
typedef struct berelement BerElement; /* attribute iteration state */

#define LDAP_PORT 389

#define LDAP_SCOPE_BASE 0
#define LDAP_SCOPE_ONELEVEL 1
#define LDAP_SCOPE_SUBTREE 2

/* Options of ldap_get_option / ldap_set_option. */
#define LDAP_OPT_SIZELIMIT 3 /* value: pointer to int, 0 = no limit */
#define LDAP_OPT_SUCCESS 0
#define LDAP_OPT_ERROR (-1)

/* Message types, as ldap_msgfree returns them. */
#define LDAP_RES_BIND 0x61
#define LDAP_RES_SEARCH_ENTRY 0x64
#define LDAP_RES_SEARCH_RESULT 0x65

/* Result codes: the server's (below 0x50) and the library's own. */
#define LDAP_SUCCESS 0x00
#define LDAP_OPERATIONS_ERROR 0x01
#define LDAP_PROTOCOL_ERROR 0x02
#define LDAP_TIMELIMIT_EXCEEDED 0x03
#define LDAP_SIZELIMIT_EXCEEDED 0x04
#define LDAP_NO_SUCH_OBJECT 0x20
#define LDAP_INVALID_CREDENTIALS 0x31
#define LDAP_SERVER_DOWN 0x51
#define LDAP_LOCAL_ERROR 0x52
#define LDAP_ENCODING_ERROR 0x53
#define LDAP_DECODING_ERROR 0x54
#define LDAP_TIMEOUT 0x55
#define LDAP_FILTER_ERROR 0x57
#define LDAP_PARAM_ERROR 0x59
#define LDAP_NO_MEMORY 0x5a
#define LDAP_CONNECT_ERROR 0x5b

/* Connects to host (a name or an address) at once; port 0 means 389.
   NULL when the host cannot be reached. */
LDAP* LDAP_CALL ldap_init(const char* host, int port);

/* LDAPv3 simple bind; NULL dn or passwd means empty. Returns the server's
   result code (0, 49 for a wrong password, ...) or a library code. */
int LDAP_CALL ldap_simple_bind_s(LDAP* ld, const char* dn, const char* passwd);

int LDAP_CALL ldap_get_option(LDAP* ld, int option, void* outvalue);
int LDAP_CALL ldap_set_option(LDAP* ld, int option, const void* invalue);

/* Searches and waits for the whole result, at most timeout (NULL or zero:
   without a limit). *res receives the chain whenever the server answered,
   also with 3 and 4, which carry the entries received; free it with
   ldap_msgfree. Local failures (0x51 and up) leave *res NULL. */
int LDAP_CALL ldap_search_st(LDAP* ld, const char* base, int scope, const char* filter, char** attrs, int attrsonly,
                             struct timeval* timeout, LDAPMessage** res);

LDAPMessage* LDAP_CALL ldap_first_entry(LDAP* ld, LDAPMessage* res);
LDAPMessage* LDAP_CALL ldap_next_entry(LDAP* ld, LDAPMessage* entry);

/* Attribute names belong to the entry and stay valid until ldap_msgfree;
   so does the BerElement, which the caller never frees. */
char* LDAP_CALL ldap_first_attribute(LDAP* ld, LDAPMessage* entry, BerElement** ber);
char* LDAP_CALL ldap_next_attribute(LDAP* ld, LDAPMessage* entry, BerElement* ber);

/* A NULL-terminated array of NUL-terminated copies of the values (attribute
   names compared without regard to case), NULL when there are none; free it
   with ldap_value_free. */
char** LDAP_CALL ldap_get_values(LDAP* ld, LDAPMessage* entry, const char* attr);
void LDAP_CALL ldap_value_free(char** vals);

/* Frees a whole chain; returns the type of its first message, -1 for NULL. */
int LDAP_CALL ldap_msgfree(LDAPMessage* res);

/* Sends the unbind request, closes the connection and frees ld. */
int LDAP_CALL ldap_unbind(LDAP* ld);

#ifdef __cplusplus
}
#endif

#endif
