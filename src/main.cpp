// The client's entry point; the start-up routine comes with the shell.
int main()
{
    return 0;
}
