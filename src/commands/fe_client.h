#pragma once
// The application's protocol client: the words this client understands and their classes.
#include "net/client.h"

class CFEClient : public Kelvor::Plix::Client {
public:
    explicit CFEClient(Kelvor::Plix::ClientManager* manager) : Client(manager) {}
    void registerCommands(CommandSet& commands) override;
    // Runs the command, then tells the store's waits that a line of its word has come.
    void executeCommand(Kelvor::Plix::ClientCommand* command) override;
};

extern CFEClient g_FEClient;
