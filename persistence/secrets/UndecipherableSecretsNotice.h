#pragma once

// Tells the user that secrets read from the data file could not be
// deciphered (and are kept unchanged). One message per load: a reader
// reports once per load that met such secrets, and a batch (several loads
// that form one user action) shows a single message when it ends.
class TUndecipherableSecretsNotice
{
public:
    TUndecipherableSecretsNotice() = delete;

    // Shows the message now, or once at the end of the open batch.
    static void Report();

    // Holds the messages of the loads made during its life.
    class TBatch
    {
    public:
        TBatch();
        ~TBatch();
        TBatch(const TBatch &) = delete;
        TBatch &operator=(const TBatch &) = delete;
    };

private:
    static void Show();
};
