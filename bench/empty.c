/* The baseline for start-up time: a statically linked program that does nothing. */
int main(void) { return 0; }
