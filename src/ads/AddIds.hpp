#pragma once
// AddIds: the build's identifiers, read from content/ads.json (the one file that holds them,
// so that no id is written into the code). The game reads MoreGamesURL, AppName and the two
// analytics properties; the rest serve the build. Absent keys read empty.
//
// The signing keystore's password is never in that file nor in the repository: the file
// names an environment variable and a local, ignored file that hold it, and only the build
// asks for it. Nothing logs it.

#include <map>
#include <string>

class AddIds {
  public:
    std::string MoreGamesURL;
    std::string AppName;
    std::string propertyID;       // analytics property of the Google Play build
    std::string AmazonPropertyID; // analytics property of the Amazon build
    std::string Version;
    std::string Bundle;
    std::string Package; // the application identifier in the stores
    // Per store build ("GooglePlay", "Amazon"): ad-service keys and unit ids by name.
    std::map<std::string, std::map<std::string, std::string>> Stores;
    std::string KeystorePath;
    std::string KeystorePasswordVariable; // environment variable that holds the password
    std::string KeystorePasswordFile;     // or a local file (relative to the content folder's parent)

    // The running engine's ids (read once per content folder).
    static const AddIds& Get();
    // Reads `file`; a missing or broken file gives empty ids, with a logged error when broken.
    static AddIds Read(const std::string& file);
    // One store build's value, empty when not set.
    std::string Store(const std::string& store, const std::string& key) const;
    // The keystore password from the variable, else the file; empty when neither holds one.
    std::string KeystorePassword(const std::string& baseDir) const;

    // This application's page in the store of the running build (Amazon or Google Play).
    std::string StorePage() const;
    // The analytics property of the running build.
    const std::string& AnalyticsProperty() const;
};
