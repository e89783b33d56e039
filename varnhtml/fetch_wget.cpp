// The wget road of fetchers 2 and 3, and the choice of fetcher.
#include "varnhtml/fetch_control.h"
#include "varnhtml/picture_fetch.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/wget_run.h"

int WgetFile(PictureFetch& request, const char* log_prefix) {
  const WgetRequest wget = MakeWgetRequest(request.url, request.target);
  varn_log().LogMessage(log_prefix + BuildWgetCommand(wget));
  const WgetOutcome outcome = RunWget(wget);
  // The picture is cached, or not, by whoever checks it: wget leaves an
  // empty file behind when it fails.
  return WgetResult(outcome);
}

int FetchPicture(PictureFetch& request) {
  if (FetchInProgress()) {
    // A message handled during a wget wait asked for another picture: it
    // gets the placeholder rather than the waiting request's file.
    varn_log().LogMessage("5RG fetch in progress, request refused: " + request.url);
    return kFetchBusy;
  }
  FetchScope scope;
  switch (varn_settings().remotefetch) {
    case 2: return VarnGetUrl(request, wi_get_url1());
    case 3: return IcsGet(request);
    default: return ReadWebData(request);
  }
}
