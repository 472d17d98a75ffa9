// Entry point placeholder until the application runner lands.
int main() { return 0; }
