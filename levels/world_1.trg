NewTrigger
Event(levelstart())
Action(weather(clear))
Action(weatherbg(40,70,120))
Action(createtip(Player 1: roll with the arrow keys and jump with Up.,480,255,255,255))
Action(createtip(Player 2: roll with A and D and jump with W.,480,255,255,255))
Action(createtip(Hop over the block and the gap to the green goal!,480,255,255,255))
NewTrigger
Event(levelstart())
Action(savemomentanlevel())
Action(newvar(home1,0))
Action(newvar(home2,0))
NewTrigger
Event(entityentersregion(player,1))
Action(setvar(home1,1))
NewTrigger
Event(entityleavesregion(player,1))
Action(setvar(home1,0))
NewTrigger
Event(entityentersregion(player2,1))
Action(setvar(home2,1))
NewTrigger
Event(entityleavesregion(player2,1))
Action(setvar(home2,0))
NewTrigger
triggerconditiontype(and)
Condition(varvalue(home1,1))
Condition(varvalue(home2,1))
Action(startnextworld())
Action(deletethistrigger())
