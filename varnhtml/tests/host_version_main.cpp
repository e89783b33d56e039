// A program file that carries nothing but a version resource.
int main() { return 0; }
