// The maker's values of the build: the key name that holds the product's settings, the web address and
// the two forms of the maker's name. They have a file of their own so that the unit tests link the same
// code with values of their own, unlike each other, where a value read in place of another shows.
// Constants only: they are set before any code runs, whatever the order of the files' start-up.
#include "BuildSettings.h"
#include "context/SetupContext.h"

namespace setup {

const char* const CompanyKeyName = SYLV_COMPANY_NAME;
const char* const SiteUrl = SYLV_SITE_URL;
const char* const PublisherLatin = SYLV_PUBLISHER;
const char* const PublisherCyrillic = SYLV_PUBLISHER_RUS;

}  // namespace setup
