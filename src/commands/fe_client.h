#pragma once
// The application's protocol client: the words this client understands and their classes.
#include "net/client.h"

class CFEClient : public Kelvor::Plix::Client {
public:
    explicit CFEClient(Kelvor::Plix::ClientManager* manager) : Client(manager) {}
    void registerCommands(CommandSet& commands) override;
};

extern CFEClient g_FEClient;
