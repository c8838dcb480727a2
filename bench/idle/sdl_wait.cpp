// The floor for the idle check: an 800 x 600 SDL window that blocks on events and does
// nothing else, until it is closed.
#include <SDL.h>

int main()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("idle floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          800, 600, 0);
    if (window == nullptr) return 1;
    SDL_Event e;
    while (SDL_WaitEvent(&e) != 0)
        if (e.type == SDL_QUIT) break;
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
