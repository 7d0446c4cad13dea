NewTrigger
Event(levelstart())
Action(weather(firerain))
Action(newvar(held,0))
Action(newvar(clock,0))
Action(createinfowindow(Door))
Action(setwindowtext(shut))
Action(createtip(The last world: everything you have learned - and each other.,400,255,220,120))
Action(createtimer(2))
NewTrigger
Event(timer(2,300))
Action(createtip(Grab the crate - Right Shift or E - and pull it onto the yellow plate.,400,255,255,255))
Action(createtip(Then the pit leads over the wall: jump in and keep rolling on the ice.,400,255,255,255))
NewTrigger
Event(entityentersregion(10,3))
Action(connectportal(3,1))
Action(createcommandcallback(The pit now leads over the wall.,300,200,160,255))
NewTrigger
Event(entityleavesregion(10,3))
Action(connectportal(3,2))
Action(createcommandcallback(The pit leads home again.,300,255,120,120))
NewTrigger
Event(entityentersregion(player,4))
Event(entityentersregion(player2,4))
Action(incvar(held,1))
NewTrigger
Event(entityleavesregion(player,4))
Event(entityleavesregion(player2,4))
Action(incvar(held,-1))
NewTrigger
Event(entityentersregion(player,4))
Event(entityentersregion(player2,4))
Action(createtip(Hold the blue plate while your friend runs to the orange button.,300,200,220,255))
Action(deletethistrigger())
NewTrigger
Event(entityentersregion(player,5))
Event(entityentersregion(player2,5))
Action(setvar(clock,1))
Action(deletetimer(1))
Action(createtimer(1))
Action(weather(storm))
Action(setwindowtext(open: 5))
NewTrigger
Event(timer(1,60))
Action(setwindowtext(open: 4))
NewTrigger
Event(timer(1,120))
Action(setwindowtext(open: 3))
NewTrigger
Event(timer(1,180))
Action(setwindowtext(open: 2))
NewTrigger
Event(timer(1,240))
Action(setwindowtext(open: 1))
NewTrigger
Event(timer(1,300))
Action(setvar(clock,0))
Action(deletetimer(1))
Action(setwindowtext(shut))
Action(weather(firerain))
NewTrigger
Condition(varvalue(held,1))
Condition(varvalue(held,2))
Condition(varvalue(clock,1))
Action(setentitypositiontoregion(9,1))
NewTrigger
triggerconditiontype(and)
Condition(varvalue(held,0))
Condition(varvalue(clock,0))
Action(setentitypositiontoregion(9,2))
NewTrigger
Event(levelstart())
Action(savemomentanlevel())
Action(newvar(home1,0))
Action(newvar(home2,0))
NewTrigger
Event(entityentersregion(player,6))
Action(setvar(home1,1))
NewTrigger
Event(entityleavesregion(player,6))
Action(setvar(home1,0))
NewTrigger
Event(entityentersregion(player2,6))
Action(setvar(home2,1))
NewTrigger
Event(entityleavesregion(player2,6))
Action(setvar(home2,0))
NewTrigger
triggerconditiontype(and)
Condition(varvalue(home1,1))
Condition(varvalue(home2,1))
Action(startnextworld())
Action(deletethistrigger())
